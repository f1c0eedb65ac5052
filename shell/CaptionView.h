#pragma once
// The start view: a form with two skinned buttons that would switch the main
// window to one of two view modes. The running program never opens it (the
// tuning view is shown from the start); it is kept complete and small.
#include <QPixmap>
#include <QWidget>

class CxSkinButton;

class CCaptionView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMode1ButtonId = 1781;
    static constexpr int kMode2ButtonId = 1837;
    static constexpr int ID_VIEW_MODE1 = 8000;
    static constexpr int ID_VIEW_MODE2 = 8001;

    explicit CCaptionView(QWidget* parent = nullptr);

    CxSkinButton* Mode1Button() const { return m_btnMode1; }
    CxSkinButton* Mode2Button() const { return m_btnMode2; }

    void OnMode1();
    void OnMode2();

signals:
    // The command for the main window (ID_VIEW_MODE1 or ID_VIEW_MODE2).
    void ViewCommand(int commandId);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Copies the view's picture to the top-left corner; with no picture
    // loaded the view shows only its buttons.
    virtual void DrawBackground(QPainter& painter);

private:
    CxSkinButton* m_btnMode2;
    CxSkinButton* m_btnMode1;
    QPixmap m_bitmap;
};
