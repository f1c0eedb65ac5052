/*
 * Sets one level for outputs 4 and 5 together through a field, a spin, a horizontal fader and down
 * and up buttons. The constructor creates the controls, gives each a control id and place, wires
 * the buttons, then configures ranges, pictures and links in OnInitDialog. Window messages reach
 * OnWindowMessage through event(): edit and spin commands go to OnLevelChanged, fader moves to
 * OnFaderTrack or OnFaderChanged. Every change ends in ApplyLevel, which writes both output
 * records held by the page's root data, mirrors the level into the other control and tells the
 * page. ShowLevel only moves spin and fader and writes nothing.
 */
#include "pages/output/LowGain.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumFormat.h"
#include "controls/NumSpin.h"
#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/OutputDlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QPainter>

namespace {

// The whole panel background is one picture per language, drawn at the top-left corner by
// paintEvent.
constexpr int kChineseBackground = 895;
constexpr int kEnglishBackground = 896;
// The same channel and thumb picture ids as the mixer page's master fader.
constexpr int kChannel = 357;
constexpr int kThumb = 358;
constexpr int kThumbActive = 282;
constexpr int kUpNormal = 851, kUpHover = 852;
constexpr int kDownNormal = 849, kDownHover = 850;
constexpr int kTextLength = 6;
// The two outputs every applied level is written to, in this order.
constexpr std::array<int, 2> kPanelOutputs{4, 5};

// The panel's controls, where the master block's stand on the page.
constexpr QRect kEditPlace(48, 10, 50, 20);
constexpr QRect kSpinPlace(98, 10, 10, 20);
constexpr QRect kFaderPlace(12, 38, 124, 25);
constexpr QRect kDownPlace(18, 70, 18, 18);
constexpr QRect kUpPlace(112, 70, 18, 18);

} // namespace

CLOWGAIN::CLOWGAIN(COutputDlg* page) : QWidget(page), m_pPage(page)
{
    m_levelSpin = new CNumSpin(this);
    m_levelFader = new CBitmapSlider(this);
    m_levelEdit = new CNumEdit(this);
    m_btnDown = new CBitButton(this);
    m_btnUp = new CBitButton(this);
    // The control id given here is the one OnWindowMessage and the fader handlers compare against,
    // so ids and controls must stay paired.
    for (const auto& [control, id, place] : {std::tuple<QWidget*, int, QRect>{m_levelEdit, kEditId, kEditPlace},
             {m_levelSpin, kSpinId, kSpinPlace}, {m_levelFader, kFaderId, kFaderPlace},
             {m_btnDown, kDownId, kDownPlace}, {m_btnUp, kUpId, kUpPlace}}) {
        SetCtrlId(control, id);
        control->setGeometry(place);
    }
    connect(m_btnDown, &QAbstractButton::clicked, this, [this] { OnLevelDown(); });
    connect(m_btnUp, &QAbstractButton::clicked, this, [this] { OnLevelUp(); });
    // Configuration runs last, once every control exists and has its id.
    OnInitDialog();
}

CLOWGAIN::~CLOWGAIN() = default;

void CLOWGAIN::OnInitDialog()
{
    m_btnUp->SetBitmaps(kUpNormal, kUpHover, kUpHover);
    m_btnDown->SetBitmaps(kDownNormal, kDownHover, kDownHover);
    m_levelSpin->SetBuddy(m_levelEdit);
    // Spin and fader share the range 0..kMaxLevel (600), with the field showing 0.1 dB steps
    // offset by 60; six characters at most can be typed.
    m_levelSpin->SetRange(0, kMaxLevel);
    m_levelEdit->SetStep(0.1);
    m_levelEdit->SetOffset(60.0);
    m_levelEdit->SetType(NUMTYPE_LEVEL_DB, QString());
    m_levelEdit->LimitText(kTextLength);
    m_levelEdit->setFont(g_fontArial14);
    m_levelEdit->SetLinkedWnd(m_levelFader);
    m_levelFader->SetVertical(false);
    m_levelFader->SetChannelBitmaps(kChannel, kChannel, false);
    m_levelFader->SetThumbBitmaps(kThumb, kThumbActive, true, kTransparentFromPixel);
    m_levelFader->SetRange(0, kMaxLevel);
    m_levelFader->SetMargins(6, 4, 1, 5);
    m_levelFader->SetBuddyEdit(m_levelEdit);
    m_levelFader->EnableHoverFocus(true);
}

void CLOWGAIN::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, art::Pixmap(g_bChinese.load() != 0 ? kChineseBackground : kEnglishBackground));
}

// Only the display moves: no record is written and the page is not told, so it suits a refill from
// data.
void CLOWGAIN::ShowLevel(int level)
{
    m_levelSpin->SetPos(level);
    m_levelFader->SetPos(level);
}

// Without root data nothing happens. Each output is compared on its own, so a level equal to one
// output's stored value still reaches the other. Example: level 350 with output 4 at 350 and
// output 5 at 300 writes, mirrors and reports only output 5. m_pOutput and m_nLevel keep the last
// output handled.
void CLOWGAIN::ApplyLevel(int level, bool fromFader)
{
    CKTV_Data* root = m_pPage->GetRootData();
    if (root == nullptr)
        return;
    for (const int o : kPanelOutputs) {
        m_pOutput = root->GetOutData(o);
        m_nLevel = level;
        if (m_nLevel == m_pOutput->GetLevel())
            continue;
        m_pOutput->SetLevel(static_cast<std::int16_t>(m_nLevel));
        // The control that moved already shows the level; only the other one is set, to avoid
        // feeding its own value back.
        if (fromFader)
            m_levelSpin->SetPos(m_nLevel);
        else
            m_levelFader->SetPos(m_nLevel);
        m_pPage->SetLowGainOutputLevel(o, m_nLevel);
        m_pPage->LinkStripLevel(o);
    }
}

// The spin position is the source here, as for field edits, spin clicks and the step buttons.
void CLOWGAIN::OnLevelChanged()
{
    ApplyLevel(m_levelSpin->GetPos(), false);
}

// Reads the fader, stops at the top (600), moves both controls one step and then applies through
// the spin. Example: 599 becomes 600, a further press changes nothing.
void CLOWGAIN::OnLevelUp()
{
    const int level = m_levelFader->GetPos();
    if (level >= kMaxLevel)
        return;
    ShowLevel(level + 1);
    OnLevelChanged();
}

// Same as the up button, stopping at 0.
void CLOWGAIN::OnLevelDown()
{
    const int level = m_levelFader->GetPos();
    if (level <= 0)
        return;
    ShowLevel(level - 1);
    OnLevelChanged();
}

// Sent while the fader is dragged; each report is applied at once. The return value is 1 whatever
// the id.
LRESULT CLOWGAIN::OnFaderTrack(WPARAM id)
{
    if (static_cast<int>(id) == kFaderId)
        ApplyLevel(m_levelFader->GetPos(), true);
    return 1;
}

// The final report of a fader move also gives the field the focus, so keys then edit the level.
LRESULT CLOWGAIN::OnFaderChanged(WPARAM id)
{
    if (static_cast<int>(id) != kFaderId)
        return 1;
    ApplyLevel(m_levelFader->GetPos(), true);
    m_levelEdit->setFocus(Qt::OtherFocusReason);
    return 1;
}

// WM_COMMAND carries the sending control's id in wParam; only the field and the spin count, and
// every WM_COMMAND returns 0.
LRESULT CLOWGAIN::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM)
{
    switch (msg) {
    case WM_COMMAND:
        if (static_cast<int>(wParam) == kEditId || static_cast<int>(wParam) == kSpinId)
            OnLevelChanged();
        return 0;
    case WM_SLIDER_CHANGING: return OnFaderTrack(wParam);
    case WM_SLIDER_CHANGED: return OnFaderChanged(wParam);
    default: return 0;
    }
}

// Events that DispatchWindowMessage handles go no further; all others go to QWidget.
bool CLOWGAIN::event(QEvent* event)
{
    if (DispatchWindowMessage(event, *this))
        return true;
    return QWidget::event(event);
}
