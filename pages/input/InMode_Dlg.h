#pragma once
// The input selector strip of the input page: a drawing of the device's
// input panel (PNG 654, 860 x 175) on which every input is a clickable
// picture of its socket, arranged by the AUX layout. A click posts
// WM_SELECT_MUSIC_CHANNEL (0, channel) to the owner page; the page then
// changes the channel and redraws the strip from g_nCurInput and
// g_nCurLayout, which are the truth. UI thread only.
#include "res/ResIds.h"

#include <QPointer>
#include <QWidget>

#include <array>

class CBtnPng;

class CInMode_Dlg : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBackgroundId = art::id::kSelectorPanelPng;

    explicit CInMode_Dlg(QWidget* parent);

    // The window that receives the choices (null until the page sets it).
    QPointer<QObject> m_pOwner;

    // A click on the socket of `channel`.
    void OnChannelButton(int channel);
    // Shows the sockets of the layout (0..2; other values change nothing).
    void ShowLayoutSockets(int layout);
    // Checks the socket of g_nCurInput in g_nCurLayout, unchecking the rest.
    void CheckCurrentChannel();
    void ShowOptionalSockets(bool spdif, bool phone);
    // Redraws the pictures in the language of g_bChinese.
    void RedrawLanguage();

    CBtnPng* Socket(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetSocketCheck(int id, bool checked);

    std::array<CBtnPng*, 11> m_buttons{};
};
