#pragma once
// The view's message-box window: it shows a box that closes itself a second
// later with OK. The box's own close timer does it; no keystroke is faked.
#include <QPointer>
#include <QString>
#include <QWidget>

class CMsgBox {
public:
    static constexpr int kAutoCloseMs = 1000;

    // Once: the owner of the boxes (the view). Later calls change nothing.
    void Create(QWidget* parent);
    bool IsCreated() const { return m_bCreated; }

    // An OK box with the text, closing itself after a second; its result.
    int ShowAutoClose(const QString& text);

private:
    QPointer<QWidget> m_pOwner;
    bool m_bCreated = false;
};
