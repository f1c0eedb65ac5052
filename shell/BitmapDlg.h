#pragma once
// A picture panel behind the pages: it shows one picture per language at
// its top-left corner. The view makes it hidden, and nothing shows it.
#include <QPixmap>
#include <QWidget>

class CBitmapDlg : public QWidget {
    Q_OBJECT
public:
    explicit CBitmapDlg(QWidget* parent = nullptr);

    // Loads the two pictures.
    bool OnInitDialog();

    // The picture of the language in use now.
    const QPixmap& CurrentBitmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_bitmapCn;
    QPixmap m_bitmapEn;
};
