#pragma once
// A picture panel behind the pages: it shows one picture per language at
// its top-left corner. The view makes it hidden, and nothing shows it, so
// the pictures are loaded only when it is first painted.
#include <QPixmap>
#include <QWidget>

class CBitmapDlg : public QWidget {
    Q_OBJECT
public:
    explicit CBitmapDlg(QWidget* parent = nullptr);

    // Loads the two pictures (at the first paint).
    bool OnInitDialog();

    // The picture of the language in use now.
    const QPixmap& CurrentBitmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_bitmapCn;
    QPixmap m_bitmapEn;
};
