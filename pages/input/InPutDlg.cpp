/*
 * Builds and drives the input page widget. The constructor sets the page's font and size, then
 * calls InitControls. InitControls creates the mix-source menu, the buttons, the graph, the band
 * controls and the selector strip, gives them their pictures and connects their clicks to handlers
 * in the page's other files. Window messages reach OnWindowMessage through event and
 * DispatchWindowMessage, and are routed by message and control id to the band, graph, channel and
 * key handlers. The controls exist from construction, but work that needs the record waits for
 * AttachData: showEvent applies the channel selection only once m_pData is set.
 */
#include "pages/input/InPutDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/ProgramFonts.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "pages/PageWindows.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InPutPictures.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QMenu>
#include <QPainter>
#include <QShowEvent>

using namespace inpage;

namespace {

// Band numbers stand on a light chip of their own, so the black (and the
// selected band's red) number reads on the dark page.
const QColor kBandLabelBack(206, 210, 220);
constexpr int kBandLabelHeight = 18;
// The page's own font, so its edits do not take the larger one of the
// view's page container: five digits read cleanly in a 40-pixel band edit.
constexpr int kPageFontPixels = 12;

} // namespace

// The font is set before InitControls, so every control created there inherits it from the page
// instead of from the view's page container.
CInPutDlg::CInPutDlg(CViewOperations* view, QWidget* parent) : QWidget(parent), m_pView(view)
{
    SetCtrlId(this, 382);
    setFont(ArialFont(kPageFontPixels));
    resize(kPageSize);
    InitControls();
}

CInPutDlg::~CInPutDlg() = default;

void CInPutDlg::InitControls()
{
    g_inputPage = this;
    m_menuMixSource = new QMenu(this);
    // Each of the seven actions carries its id, 174 to 180, both as data and in its handler. For
    // example, the fourth action (item 3) calls OnMixSourceMenuItem(177). Their text is left empty
    // here.
    static constexpr int kFirstMenuItem = 174;
    for (int item = 0; item < 7; ++item) {
        QAction* action = m_menuMixSource->addAction(QString());
        action->setData(kFirstMenuItem + item);
        connect(action, &QAction::triggered, this, [this, item] { OnMixSourceMenuItem(kFirstMenuItem + item); });
    }
    // CreateButtons must run first, because the picture calls below and ConnectCommands use the
    // pointers it fills in.
    CreateButtons();
    CreateGraph();
    for (int band = 0; band < kShownBands; ++band)
        CreateBand(band);
    m_btnGainLabel->SetDisabledBitmaps(Picture(art::id::kGainCaption.english), Picture(art::id::kGainCaption.chinese));
    m_btnMixSource->SetBitmaps(Picture(art::id::kSourceMenu), Picture(art::id::kSourceMenuHover),
                               Picture(art::id::kSourceMenuHover));
    // The title starts on channel 0's English plate. ShowChannelTitle replaces it with the plate
    // of the current channel and language.
    const unsigned firstPlate = Picture(art::id::InputNamePlate(0, false));
    m_btnChannelTitle->SetDisabledBitmaps(firstPlate, firstPlate);
    using art::id::ButtonState;
    // Set-up uses the English pictures, with one picture for every checked state.
    // RefreshChannelButtons is what later picks the language and the dark EQ-disabled look.
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const unsigned pressed = Picture(art::id::InputChannelButton(ch, false, ButtonState::Checked));
        m_btnChannel[static_cast<std::size_t>(ch)]->SetBitmaps(
            Picture(art::id::InputChannelButton(ch, false, ButtonState::Normal)),
            Picture(art::id::InputChannelButton(ch, false, ButtonState::Hover)), pressed, pressed, pressed, pressed);
        // Each button's rect is recorded here, before ApplyOutputLayout moves any of them. The
        // rects therefore stay fixed slots into which ApplyOutputLayout packs the shown buttons.
        m_rcChannel[static_cast<std::size_t>(ch)] = m_btnChannel[static_cast<std::size_t>(ch)]->geometry();
    }
    // The selector strip is a child of the page and keeps a back pointer to it in m_pOwner.
    m_selector = new CInMode_Dlg(this);
    m_selector->m_pOwner = this;
    m_selector->move(kSelectorPos);
    m_selector->show();
    ConnectCommands();
    // This runs only after the slot rects are recorded. It hides or shows the optional channels
    // according to the output-configuration byte.
    ApplyOutputLayout();
}

void CInPutDlg::CreateButtons()
{
    auto make = [this](const ButtonPlace& place) {
        auto* button = new CBitButton(this);
        SetCtrlId(button, place.id);
        button->move(ButtonPos(place));
        return button;
    };
    for (const ButtonPlace& place : kButtons) {
        CBitButton* button = make(place);
        // Table ids map to array slots by their offset. For example, kChannel0 + 2 fills
        // m_btnChannel[2] and kAuxMode0 + 1 fills m_btnAuxMode[1]. Every other button is reached
        // by its id through FindCtrl below.
        if (place.id >= kChannel0 && place.id < kChannel0 + kChannelCount)
            m_btnChannel[static_cast<std::size_t>(place.id - kChannel0)] = button;
        else if (place.id >= kAuxMode0 && place.id < kAuxMode0 + 3)
            m_btnAuxMode[static_cast<std::size_t>(place.id - kAuxMode0)] = button;
    }
    auto find = [this](int id) { return static_cast<CBitButton*>(FindCtrl(this, id)); };
    m_btnMixSource = find(kMixSource);
    m_btnHiLevel1Way = find(kHiLevel1Way);
    m_btnHiLevel2Way = find(kHiLevel2Way);
    m_btnBypassAll = find(kBypassAll);
    m_btnResetEq = find(kResetEq);
    m_btnEqMode = find(kEqMode);
    m_btnChannelTitle = find(kChannelTitle);
    // The title and the gain caption are disabled buttons, so they show only their disabled
    // pictures and take no clicks.
    m_btnChannelTitle->setEnabled(false);
    // The gain caption is not one of the kButtons entries, so it is made on its own from
    // kGainLabelPlace.
    m_btnGainLabel = make(kGainLabelPlace);
    m_btnGainLabel->setEnabled(false);
    m_btnMixSource->setFont(art::LatinFont(16, true));
}

void CInPutDlg::CreateBand(int band)
{
    BandControls& c = m_bands[static_cast<std::size_t>(band)];
    // Each edit gets at most five characters, a hidden spin as its buddy, and the page as its
    // event filter, so the page's eventFilter sees its keys.
    auto makeEdit = [this](int id, const QRect& rect, int spinId) {
        auto* edit = new CNumEdit(this);
        SetCtrlId(edit, id);
        edit->setGeometry(rect);
        edit->setMaxLength(5);
        edit->installEventFilter(this);
        auto* spin = new CNumSpin(this);
        SetCtrlId(spin, spinId);
        spin->hide();
        spin->SetBuddy(edit);
        return std::pair{edit, spin};
    };
    std::tie(c.freqEdit, c.freqSpin) = makeEdit(kFreqEdit + band, BandFreqEditRect(band), kFreqSpin + band);
    c.freqEdit->SetType(4, QString());
    // The frequency spin covers 20 to 20000.
    c.freqSpin->SetRange(20, 20000);
    std::tie(c.widthEdit, c.widthSpin) = makeEdit(kWidthEdit + band, BandWidthEditRect(band), kWidthSpin + band);
    c.widthEdit->SetType(11, QString());
    c.widthSpin->SetRange(0, 295);
    std::tie(c.gainEdit, c.gainSpin) = makeEdit(kGainEdit + band, BandGainEditRect(band), kGainSpin + band);
    c.gainEdit->SetStep(0.1);
    c.gainEdit->SetOffset(20.0);
    c.gainEdit->SetType(10, QString());
    // The gain spin covers 80 to 320, which is the same 240 steps as the fader's range of 0 to 240
    // below.
    c.gainSpin->SetRange(80, 320);

    c.fader = new CBitmapSlider(this);
    SetCtrlId(c.fader, kFader + band);
    // The plain bar until the EQ mode's layout gives the band its own.
    c.fader->SetChannelBitmaps(art::id::kEqBarChannels[0]);
    c.fader->SetThumbBitmaps(art::id::kInputEqThumb, art::id::kInputEqThumbActive, true);
    c.fader->SetDisabledThumbBitmap(art::id::kInputEqThumbDisabled);
    c.fader->SetRange(0, 240);
    c.fader->EnableHoverFocus(true);
    // Only the first band has no left margin; every other band gets 15 pixels.
    c.fader->SetMargins(band == 0 ? 0 : 15, 1, 1, 1);
    c.fader->SetKind(10);
    // The fader and the gain edit are each given the other: the fader through SetBuddyEdit and the
    // edit through SetLinkedWnd.
    c.fader->SetBuddyEdit(c.gainEdit);
    c.fader->move(BandFaderPos(band));
    c.gainEdit->SetLinkedWnd(c.fader);

    c.bypass = new CXPButton(this);
    SetCtrlId(c.bypass, kBandBypass + band);
    // Set 1 the dark lamp (bypassed), set 2 the green one (active).
    c.bypass->SetBitmaps(Picture(art::id::kBypassOff), Picture(art::id::kBypassOffHover),
                         Picture(art::id::kBypassOffHover), Picture(art::id::kBypassOn),
                         Picture(art::id::kBypassOnHover), Picture(art::id::kBypassOnHover));
    c.bypass->EnableHoverFocus(true);
    QRect bypassRect = BandBypassRect(band);
    // From the third band on the lamp keeps a fixed distance to its fader.
    if (band >= 2)
        bypassRect.moveLeft(c.fader->x() + (band == 10 ? 18 : 17));
    c.bypass->setGeometry(bypassRect);

    c.label = new CFontStatic(this);
    SetCtrlId(c.label, kBandLabel + band);
    c.label->setGeometry(BandLabelRect(band));
    c.label->SetText(QString::number(band + 1));
    c.label->SetBkColor(kBandLabelBack);
    c.label->SetFontHeight(kBandLabelHeight);
    c.label->ApplyStyleFlags(CFontStatic::kStyleNormalWeight);
    c.label->SetTextColor(Qt::black);

    // Frequency, gain and fader rects are kept per band. The tall rect keeps the fader's bottom
    // but starts at the width edit's top.
    m_rcFreqEdit[static_cast<std::size_t>(band)] = c.freqEdit->geometry();
    m_rcGainEdit[static_cast<std::size_t>(band)] = c.gainEdit->geometry();
    m_rcFader[static_cast<std::size_t>(band)] = c.fader->geometry();
    QRect tall = c.fader->geometry();
    tall.setTop(c.widthEdit->y());
    m_rcFaderTall[static_cast<std::size_t>(band)] = tall;
}

void CInPutDlg::ConnectCommands()
{
    // Each lambda captures its own index, so a click passes the channel, layout or band number
    // without looking at the sender.
    for (int ch = 0; ch < kChannelCount; ++ch)
        connect(m_btnChannel[static_cast<std::size_t>(ch)], &QAbstractButton::clicked, this,
                [this, ch] { OnChannelButton(ch); });
    for (int layout = 0; layout < 3; ++layout)
        connect(m_btnAuxMode[static_cast<std::size_t>(layout)], &QAbstractButton::clicked, this,
                [this, layout] { SelectAnalogLayout(layout); });
    connect(m_btnHiLevel1Way, &QAbstractButton::clicked, this, [this] { OnInputModeButton(0); });
    connect(m_btnHiLevel2Way, &QAbstractButton::clicked, this, [this] { OnInputModeButton(1); });
    connect(m_btnMixSource, &QAbstractButton::clicked, this, [this] { OnInputSourceMenu(); });
    connect(m_btnBypassAll, &QAbstractButton::clicked, this, [this] { OnBypassAll(); });
    connect(m_btnResetEq, &QAbstractButton::clicked, this, [this] { OnResetEq(); });
    connect(m_btnEqMode, &QAbstractButton::clicked, this, [this] { OnEqModeToggle(); });
    for (int band = 0; band < kShownBands; ++band)
        connect(m_bands[static_cast<std::size_t>(band)].bypass, &QAbstractButton::clicked, this,
                [this, band] { OnBandBypass(band); });
}

void CInPutDlg::AttachData(CKTV_Data* root)
{
    // The root is stored before BindGraph runs. Until this call m_pData is null, so showEvent,
    // LoadFromRecord and RefreshChannelButtons skip their record work.
    m_pData = root;
    BindGraph();
}

bool CInPutDlg::event(QEvent* event)
{
    // A message that DispatchWindowMessage handles is not passed on to QWidget::event.
    return DispatchWindowMessage(event, *this) || QWidget::event(event);
}

LRESULT CInPutDlg::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    const int id = static_cast<int>(wParam);
    const int arg = static_cast<int>(lParam);
    // bandOf gives the offset inside an id range kShownBands long, or -1. std::max keeps whichever
    // of the edit and spin lookups matched. For example, an id of kGainSpin + 4 calls
    // OnBandGainChanged(4) when neither earlier branch took it.
    auto bandOf = [](int value, int first) { return value >= first && value < first + kShownBands ? value - first : -1; };
    switch (msg) {
    case WM_COMMAND:
        if (const int b = std::max(bandOf(id, kFreqEdit), bandOf(id, kFreqSpin)); b >= 0)
            OnBandFreqChanged(b);
        else if (const int w = std::max(bandOf(id, kWidthEdit), bandOf(id, kWidthSpin)); w >= 0)
            OnBandWidthChanged(w);
        else if (const int g = std::max(bandOf(id, kGainEdit), bandOf(id, kGainSpin)); g >= 0)
            OnBandGainChanged(g);
        return 0;
    case WM_SLIDER_CHANGING:
    case WM_SLIDER_CHANGED:
        // Dragging and releasing both reach the same handler, with released true only for
        // WM_SLIDER_CHANGED. An id outside kFader..kFaderLast is dropped, but 1 is still returned.
        if (id >= kFader && id <= kFaderLast)
            OnBandFaderChanged(id - kFader, msg == WM_SLIDER_CHANGED);
        return 1;
    case WM_GRAPH_CHANGED:
        OnGraphPointChanged(id, arg);
        return 0;
    case WM_SELECT_MUSIC_CHANNEL:
        OnSelectInputChannel(arg);
        return 0;
    case WM_INPUT_SOURCE_APPLY:
        // wParam is the mix source, which OnDeviceChannelChanged ignores; lParam is the channel.
        OnDeviceChannelChanged(id, arg);
        return 0;
    case WM_SYNC_MUSIC_CHANNEL:
        // wParam carries the EQ-disabled flag and lParam the channel, in the same order that
        // NotifyMixerChannel posts them to the mixer page.
        OnSyncChannel(id, arg);
        return 0;
    case WM_FOCUS_NEXT_EDIT:
        OnFocusNextEdit(id, arg);
        return 0;
    case WM_EDIT_COMMIT:
        OnEditCommit(id);
        return 0;
    default:
        // WM_HOVER_FOCUS among others: the page gives no focus on hover.
        return 0;
    }
}

void CInPutDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The background is drawn in the language of g_bChinese.
    painter.drawPixmap(0, 0, art::Pixmap(art::id::kInputBackground.Get(g_bChinese != 0)));
}

void CInPutDlg::showEvent(QShowEvent* event)
{
    // Qt's own show handling runs before the page reapplies anything.
    QWidget::showEvent(event);
    // Shown by the view: the page takes what changed while it was hidden,
    // checks the current channel and sends nothing.
    if (!event->spontaneous() && m_pData != nullptr)
        ApplyChannelSelection(false);
}

void CInPutDlg::focusInEvent(QFocusEvent*)
{
}

void CInPutDlg::focusOutEvent(QFocusEvent*)
{
}
