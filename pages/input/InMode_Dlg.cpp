/*
 * Builds the input selector strip from a table of eleven socket pictures, each a CBtnPng placed in
 * dialog units and wired to report its input channel. A click unchecks the current input's socket,
 * checks the visible sockets of the clicked channel and posts the choice to the owner page. The
 * page then drives the strip through ShowLayoutSockets, CheckCurrentChannel, ShowOptionalSockets
 * and RedrawLanguage, which read g_nCurInput and g_nCurLayout. Tables keyed by channel and layout
 * say which socket to uncheck on a click and which to check on a redraw; the buttons are looked up
 * by control id through m_buttons, which follows the order of kSockets.
 */
#include "pages/input/InMode_Dlg.h"

#include "controls/BtnPng.h"
#include "model/DataDefine.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"
#include "res/ResIds.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// The strip's template font is Arial 8.
constexpr DialogUnitScale kScale = dlu::kArial8;

// Control ids of the socket buttons; Socket finds a button by these.
constexpr int kSpdif = 2705;
constexpr int kHiLevel = 2704;
constexpr int kPhone = 2715;
constexpr int kAux1Pair = 2706;
constexpr int kAux2Pair = 2707;
constexpr int kAux3Pair = 2708;
constexpr int kAux1Four = 2710;
constexpr int kAux2Pair1 = 2711;
constexpr int kAux3Pair1 = 2712;
constexpr int kAux1Six = 2713;
constexpr int kAux2Pair2 = 2714;
// Matches no row of kSockets, so Socket returns null and the check and show setters skip it.
constexpr int kNone = 0;

// One socket button: its id, the channel a click reports, its pictures and its place on the strip.
struct SocketRow {
    int id;
    int channel;
    std::array<int, 3> en; // normal, hover, pressed
    std::array<int, 3> zh; // 0: the socket has no Chinese set
    int x;                 // dialog units
    int y;
    bool hidden;           // hidden in the template and never shown
};

constexpr std::array<int, 3> kNoPictures{0, 0, 0};

namespace id = art::id;
// Several rows report the same channel (three sockets give channel 3) and the two hidden rows
// share one position; m_buttons[i] is the button made from row i.
constexpr std::array<SocketRow, 11> kSockets{{
    {kPhone, 2, id::kPhoneSocketEn, id::kPhoneSocketCn, 501, 31, false},
    {kAux1Six, 3, id::kAux1SixSocketEn, id::kAux1SixSocketCn, 191, 31, false},
    {kAux2Pair2, 4, id::kAux2Ch78SocketEn, kNoPictures, 402, 92, true},
    {kAux1Four, 3, id::kAux1FourSocketEn, id::kAux1FourSocketCn, 191, 31, false},
    {kAux2Pair1, 4, id::kAux2Ch56SocketEn, id::kAux2Ch56SocketCn, 343, 31, false},
    {kAux3Pair1, 5, id::kAux3Ch78SocketEn, kNoPictures, 402, 92, true},
    {kAux1Pair, 3, id::kAux1LrSocketEn, id::kAux1LrSocketCn, 191, 31, false},
    {kAux2Pair, 4, id::kAux2Ch34SocketEn, id::kAux2Ch34SocketCn, 267, 31, false},
    {kAux3Pair, 5, id::kAux3Ch56SocketEn, id::kAux3Ch56SocketCn, 343, 31, false},
    {kSpdif, 0, id::kDigitalSocketEn, id::kDigitalSocketCn, 424, 31, false},
    {kHiLevel, 1, id::kHiLevelSocketEn, id::kHiLevelSocketCn, 62, 25, false},
}};

// Sockets of each layout: shown, then hidden.
struct LayoutSockets {
    std::array<int, 3> shown;
    std::array<int, 5> hidden;
};
// Layout 0 shows the three pair sockets, 1 the four-channel and second pair sockets, 2 the
// six-channel socket; kNone slots are skipped.
constexpr std::array<LayoutSockets, 3> kLayoutSockets{{
    {{kAux1Pair, kAux2Pair, kAux3Pair}, {kAux1Four, kAux2Pair1, kAux1Six, kNone, kNone}},
    {{kAux1Four, kAux2Pair1, kNone}, {kAux1Pair, kAux2Pair, kAux3Pair, kAux1Six, kNone}},
    {{kAux1Six, kNone, kNone}, {kAux1Pair, kAux2Pair, kAux3Pair, kAux1Four, kAux2Pair1}},
}};

// The sockets a layout unchecks before it checks the current channel.
constexpr std::array<std::array<int, 3>, 3> kLayoutUnchecks{{
    {kAux1Pair, kAux2Pair, kAux3Pair},
    {kAux1Four, kAux2Pair1, kAux3Pair1},
    {kAux1Six, kAux2Pair2, kNone},
}};

// The picture of channel 0..6 (rows) in layout 0..2 (columns): the one a
// click unchecks, and the one the page's redraw checks.
using ChannelSockets = std::array<std::array<int, 3>, 7>;
// Read as table[channel][layout]: channel 4 in layout 1 unchecks kAux2Pair1 on a click.
constexpr ChannelSockets kUncheckOnClick{{
    {kSpdif, kSpdif, kSpdif},
    {kHiLevel, kHiLevel, kHiLevel},
    {kPhone, kPhone, kPhone},
    {kAux1Pair, kAux1Four, kAux1Six},
    {kAux2Pair, kAux2Pair1, kAux2Pair2},
    {kAux3Pair, kAux3Pair1, kNone},
    {kAux1Pair, kNone, kNone},
}};
// Differs from the click table: channel 4 in layout 2 checks kAux1Six, channel 5 in layout 1
// checks kAux1Four, and channel 6 checks nothing.
constexpr ChannelSockets kCheckCurrent{{
    {kSpdif, kSpdif, kSpdif},
    {kHiLevel, kHiLevel, kHiLevel},
    {kPhone, kPhone, kPhone},
    {kAux1Pair, kAux1Four, kAux1Six},
    {kAux2Pair, kAux2Pair1, kAux1Six},
    {kAux3Pair, kAux1Four, kNone},
    {kNone, kNone, kNone},
}};

// The pictures a language switch redraws.
constexpr std::array<int, 9> kLanguageSockets{kHiLevel, kSpdif, kAux1Pair, kAux2Pair, kAux3Pair,
                                              kAux1Four, kAux2Pair1, kAux1Six, kPhone};

// A channel outside 0..6 or a layout outside 0..2 gives kNone, so the check that follows changes
// nothing.
int SocketOf(const ChannelSockets& table, int channel, int layout)
{
    if (channel < 0 || channel >= static_cast<int>(table.size()) || layout < 0 || layout > 2)
        return kNone;
    return table[static_cast<std::size_t>(channel)][static_cast<std::size_t>(layout)];
}

} // namespace

CInMode_Dlg::CInMode_Dlg(QWidget* parent) : QWidget(parent)
{
    SetCtrlId(this, 653);
    // The strip takes the size of its background picture.
    resize(art::Size(kBackgroundId, art::Res::Png));
    for (std::size_t i = 0; i < kSockets.size(); ++i) {
        const SocketRow& row = kSockets[i];
        auto* button = new CBtnPng(this);
        SetCtrlId(button, row.id);
        const auto en = [&row](std::size_t k) { return static_cast<unsigned>(row.en[k]); };
        const auto zh = [&row](std::size_t k) { return static_cast<unsigned>(row.zh[k]); };
        button->SetImages(en(0), en(1), en(2));
        // Checked state shows the pressed picture in all three states.
        button->SetCheckedImages(en(2), en(2), en(2));
        // A row without Chinese pictures gets no Chinese set.
        if (row.zh[0] != 0)
            button->SetChineseImages(zh(0), zh(1), zh(2), zh(2), zh(2), zh(2));
        // Table positions are dialog units, turned into pixels with the Arial 8 scale.
        button->move(DluToPixelsX(kScale, row.x), DluToPixelsY(kScale, row.y));
        button->setVisible(!row.hidden);
        const int channel = row.channel;
        // The channel is captured by value, so each button always reports its own row's channel.
        connect(button, &QAbstractButton::clicked, this, [this, channel] { OnChannelButton(channel); });
        m_buttons[i] = button;
    }
}

// Linear search over kSockets; returns the first matching button, or null for kNone and unknown
// ids.
CBtnPng* CInMode_Dlg::Socket(int id) const
{
    for (std::size_t i = 0; i < kSockets.size(); ++i)
        if (kSockets[i].id == id)
            return m_buttons[i];
    return nullptr;
}

void CInMode_Dlg::SetSocketCheck(int id, bool checked)
{
    if (CBtnPng* button = Socket(id))
        button->SetCheck(checked);
}

void CInMode_Dlg::OnChannelButton(int channel)
{
    // A click on the input already current leaves the checks alone but still posts the choice.
    if (channel != g_nCurInput) {
        SetSocketCheck(SocketOf(kUncheckOnClick, g_nCurInput, g_nCurLayout), false);
        // Checks every visible button of the new channel; hidden alternatives of the same channel
        // stay unchecked.
        for (std::size_t i = 0; i < kSockets.size(); ++i)
            if (kSockets[i].channel == channel && !m_buttons[i]->isHidden())
                m_buttons[i]->SetCheck(true);
    }
    // The page changes g_nCurInput after this message; the strip does not change it itself.
    PostMessage(m_pOwner, WM_SELECT_MUSIC_CHANNEL, 0, channel);
}

void CInMode_Dlg::ShowLayoutSockets(int layout)
{
    if (layout < 0 || layout > 2)
        return;
    const LayoutSockets& sockets = kLayoutSockets[static_cast<std::size_t>(layout)];
    for (int id : sockets.shown)
        if (CBtnPng* button = Socket(id))
            button->ShowWindow(SW_SHOW);
    for (int id : sockets.hidden)
        if (CBtnPng* button = Socket(id))
            button->ShowWindow(SW_HIDE);
}

void CInMode_Dlg::CheckCurrentChannel()
{
    // The three single sockets are always unchecked, then the current layout's group, and only
    // then is one socket checked.
    for (int id : {kSpdif, kHiLevel, kPhone})
        SetSocketCheck(id, false);
    if (g_nCurLayout >= 0 && g_nCurLayout <= 2)
        for (int id : kLayoutUnchecks[static_cast<std::size_t>(g_nCurLayout)])
            SetSocketCheck(id, false);
    SetSocketCheck(SocketOf(kCheckCurrent, g_nCurInput, g_nCurLayout), true);
}

void CInMode_Dlg::ShowOptionalSockets(bool spdif, bool phone)
{
    // Both ids are rows of kSockets, so Socket finds a button here.
    Socket(kSpdif)->ShowWindow(spdif ? SW_SHOW : SW_HIDE);
    Socket(kPhone)->ShowWindow(phone ? SW_SHOW : SW_HIDE);
}

void CInMode_Dlg::RedrawLanguage()
{
    // All nine ids are rows of kSockets; the two hidden sockets are not redrawn.
    for (int id : kLanguageSockets)
        Socket(id)->Redraw();
}

void CInMode_Dlg::paintEvent(QPaintEvent*)
{
    // The panel is drawn over whatever the page painted beneath it, so its
    // transparent parts show the page.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The background is drawn with smoothing on; the socket buttons are child widgets drawn over
    // it.
    painter.drawPixmap(0, 0, art::Pixmap(kBackgroundId, art::Res::Png));
}

void CInMode_Dlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // These keys move focus to the strip and are accepted, so they never reach QWidget's handler.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}
