// The mixer page as a window: its controls from the layout table, painting,
// showing, and the dispatch of its messages and clicks.
#include "pages/mixer/Level_Delay_Dlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/PictureStatic.h"
#include "controls/SLamp.h"
#include "model/DataDefine.h"
#include "model/SysBytes.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "pages/PageWindows.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "presets/ViewOperations.h"
#include "res/Artwork.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

using namespace mixerpage;

namespace {

// Background picture ids, one per language; BackgroundId picks between them by g_bChinese.
constexpr int kBackgroundEnglish = 523;
constexpr int kBackgroundChinese = 7030;

} // namespace

CLevel_Delay_Dlg::CLevel_Delay_Dlg(CViewOperations* view, QWidget* parent)
    : QWidget(parent), m_pView(view)
{
    // Qt does not erase the page before paintEvent, which draws the background picture from (0, 0)
    // over it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The page takes the focus only from a click, never from Tab.
    setFocusPolicy(Qt::ClickFocus);
    resize(kPageSize);
    // The order matters: BuildControls creates every control that ConnectButtons then connects
    // without checks. Out and Input return null until the view calls AttachData.
    BuildControls();
    ConnectButtons();
    OnInitDialog();
    EnablePreTranslate(this);
}

CLevel_Delay_Dlg::~CLevel_Delay_Dlg() = default;

// The control is a child of the page, so Qt deletes it with the page. SetCtrlId tags it with the
// id that FindCtrl and the id ranges in OnWindowMessage match.
template <class T>
T* CLevel_Delay_Dlg::Make(int id, const QRect& place)
{
    auto* control = new T(this);
    SetCtrlId(control, id);
    control->setGeometry(place);
    return control;
}

void CLevel_Delay_Dlg::BuildControls()
{
    m_editMaster = Make<CNumEdit>(kMasterEdit, kMasterEditRect);
    // QRect::topRight is at x() + width() − 1, so + 1 starts the spin just right of the edit: an
    // edit at x 100, 40 wide, ends at 139 and its spin starts at 140.
    m_spinMaster = Make<CNumSpin>(kMasterSpin, QRect(kMasterEditRect.topRight() + QPoint(1, 0), QSize(8, 20)));
    m_sliderMaster = Make<CBitmapSlider>(kMasterSlider, kMasterSliderRect);
    m_btnMasterOn = Make<CBitButton>(kMasterOn, kMasterOnRect);
    for (int c = 0; c < kInputs; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int x = InputX(c);
        m_btnChannel[i] = Make<CBitButton>(kChannelButton + c, QRect(QPoint(x, kRowTitle), kTitleSize));
        m_editInput[i] = Make<CNumEdit>(kInputEdit + c, QRect(QPoint(x + 2, kRowField), kFieldSize));
        // The field sits 2 pixels into the column, and the 2-pixel-wide spin starts right after
        // it.
        m_spinInput[i] = Make<CNumSpin>(kInputSpin + c, QRect(x + 2 + kFieldSize.width(), kRowField, 2, 20));
        m_sliderInput[i] = Make<CBitmapSlider>(kInputSlider + c, QRect(QPoint(x, kRowFader), kInputFaderSize));
    }
    for (int o = 0; o < kOutputs; ++o) {
        const auto i = static_cast<std::size_t>(o);
        const int x = OutputX(o);
        // Half the spare width centres the switch in its column: a column 10 pixels wider than the
        // switch puts it 5 pixels in. Integer division drops an odd pixel.
        const int centred = x + (kColumnWidth - kSwitchSize.width()) / 2;
        m_picRole[i] = Make<CBitButton>(kRolePicture + o, QRect(QPoint(x, kRowTitle), kTitleSize));
        m_editOutput[i] = Make<CNumEdit>(kOutputEdit + o, QRect(QPoint(x + 2, kRowField), kFieldSize));
        m_spinOutput[i] = Make<CNumSpin>(kOutputSpin + o, QRect(x + 2 + kFieldSize.width(), kRowField, 2, 20));
        m_sliderOutput[i] = Make<CBitmapSlider>(kOutputSlider + o, QRect(QPoint(x, kRowFader), kOutputFaderSize));
        m_meter[i] = Make<CSLamp>(kMeter + o,
            QRect(QPoint(x + (kColumnWidth - kMeterSize.width()) / 2, kRowMeter), kMeterSize));
        m_btnOn[i] = Make<CBitButton>(kOutputOn + o, QRect(QPoint(centred, kRowSwitch), kSwitchSize));
        m_btnPolarity[i] = Make<CBitButton>(kPolarity + o, QRect(QPoint(centred, kRowPolarity), kSwitchSize));
        m_picNoRole[i] = Make<CBitButton>(kNoRolePicture + o, QRect(QPoint(x, kRowNoRole), kTitleSize));
    }
    for (int k = 0; k < kDelayPairs; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const QPoint at = kDelayEditPlaces[i];
        m_editDelay[i] = Make<CNumEdit>(kDelayEdit + k, QRect(at, kDelayEditSize));
        m_spinDelay[i] = Make<CNumSpin>(kDelaySpin + k,
            QRect(at.x() + kDelayEditSize.width(), at.y(), kDelaySpinWidth, kDelayEditSize.height()));
    }
    for (const RolePlace& place : kRolePlaces) {
        // Each role button stands at the corner of its role's spot on the car diagram. It is
        // stored by its id's distance from kRoleButtonFirst, so every id in kRolePlaces must lie
        // within kRoleButtons of it.
        CBtnPng* button = Make<CBtnPng>(place.id, QRect(SpotOf(place.role).corner, QSize(24, 24)));
        m_btnRole[static_cast<std::size_t>(place.id - kRoleButtonFirst)] = button;
    }
    for (std::size_t i = 0; i < kDelayLinkPlaces.size(); ++i)
        m_btnDelayLink[i] = Make<CBtnPng>(kDelayLinkPlaces[i].id,
            QRect(kDelayLinkPlaces[i].x, kDelayLinkPlaces[i].y, 22, 22));
    // ConnectButtons hands button u the unit DELAY_UNIT_MS + u, so this order must follow the unit
    // values.
    const std::array<int, 3> unitIds{kUnitMs, kUnitCm, kUnitInch};
    for (std::size_t u = 0; u < m_btnUnit.size(); ++u)
        m_btnUnit[u] = Make<CBitButton>(unitIds[u], kUnitRects[u]);
    m_btnOutputPage = Make<CBitButton>(kOutputPage, kOutputPageRect);
    m_btnOutputPage->setFocusPolicy(Qt::NoFocus);
    m_picLinkMark = Make<CPictureStatic>(kLinkMark, kLinkMarkRect);
    // The template's spare spin: kept for its id, never shown or used.
    m_spinSpare = Make<CNumSpin>(kSpareSpin, QRect(0, 0, 0, 0));
    m_spinSpare->hide();
}

void CLevel_Delay_Dlg::ConnectButtons()
{
    // With this as context, the connection ends when the page is destroyed. The handlers take no
    // arguments, so clicked's checked flag is dropped.
    auto on = [this](QAbstractButton* button, auto handler) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    on(m_btnMasterOn, [this] { OnMasterSwitch(); });
    for (int c = 0; c < kInputs; ++c)
        on(m_btnChannel[static_cast<std::size_t>(c)], [this, c] { SelectMusicChannel(c); });
    for (int o = 0; o < kOutputs; ++o) {
        on(m_btnOn[static_cast<std::size_t>(o)], [this, o] { OnOutputSwitch(o); });
        on(m_btnPolarity[static_cast<std::size_t>(o)], [this, o] { OnPolarity(o); });
    }
    for (CBtnPng* button : m_btnRole)
        on(button, [this, button] { OnRoleButton(GetCtrlId(button)); });
    for (CBtnPng* button : m_btnDelayLink)
        on(button, [this, button] { OnDelayLink(GetCtrlId(button)); });
    for (std::size_t u = 0; u < m_btnUnit.size(); ++u)
        on(m_btnUnit[u], [this, u] { OnDelayUnit(DELAY_UNIT_MS + static_cast<int>(u)); });
    on(m_btnOutputPage, [this] {
        if (m_pView != nullptr)
            m_pView->PostViewMessage(WM_SHOW_OUTPUT_PAGE);
    });
}

void CLevel_Delay_Dlg::OnInitDialog()
{
    g_mixerPage = this;
    BuildPage();
    // The meters show silence until the first status report reaches UpdateLevelMeters.
    ClearLevelMeters();
    m_editMaster->setFocus(Qt::OtherFocusReason);
}

void CLevel_Delay_Dlg::AttachData(CKTV_Data* root)
{
    m_pData = root;
}

CKTV_OutData* CLevel_Delay_Dlg::Out(int output) const
{
    // This is null before AttachData or for an index outside 0..kOutputs − 1, so callers must
    // check it; Input keeps the same rule for its channels.
    if (m_pData == nullptr || output < 0 || output >= kOutputs)
        return nullptr;
    return m_pData->GetOutData(output);
}

CMusic_InData* CLevel_Delay_Dlg::Input(int channel) const
{
    if (m_pData == nullptr || channel < 0 || channel >= kInputs)
        return nullptr;
    return m_pData->GetMusicInData(channel);
}

// This is static: the role comes from OutputRole, not from m_pData.
int CLevel_Delay_Dlg::RoleOf(int output)
{
    // A byte from the device or a file above the last role counts as none.
    return RoleIndex(OutputRole(output));
}

int CLevel_Delay_Dlg::BackgroundId() const
{
    return g_bChinese.load() != 0 ? kBackgroundChinese : kBackgroundEnglish;
}

void CLevel_Delay_Dlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, art::Pixmap(BackgroundId()));
}

void CLevel_Delay_Dlg::showEvent(QShowEvent* event)
{
    // The page shows the records as they are now, whatever changed them
    // while it was hidden.
    QWidget::showEvent(event);
    ReloadFromRecords();
}

// Returning true tells Qt the move was handled, so the focus stays where it is.
bool CLevel_Delay_Dlg::focusNextPrevChild(bool)
{
    // No dialog tab order: Tab reaches the page as WM_FOCUS_NEXT_EDIT.
    return true;
}

void CLevel_Delay_Dlg::focusInEvent(QFocusEvent*)
{
}

void CLevel_Delay_Dlg::focusOutEvent(QFocusEvent*)
{
}

bool CLevel_Delay_Dlg::event(QEvent* event)
{
    // Messages that DispatchWindowMessage handles stop here; every other event goes on to QWidget.
    if (DispatchWindowMessage(event, *this))
        return true;
    return QWidget::event(event);
}

LRESULT CLevel_Delay_Dlg::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    // For the command, slider, delay-step and focus messages, wParam is the control id.
    const int id = static_cast<int>(wParam);
    switch (msg) {
    case WM_COMMAND:
        // An edit and its spin reach the same handler with fromFader false. The index is the id's
        // distance from its range's first id, so kInputSpin + 2 gives channel 2.
        if (id == kMasterEdit || id == kMasterSpin)
            OnMasterLevel(false, false);
        else if (id >= kInputEdit && id < kInputEdit + kInputs)
            OnInputLevel(id - kInputEdit, false, false);
        else if (id >= kInputSpin && id < kInputSpin + kInputs)
            OnInputLevel(id - kInputSpin, false, false);
        else if (id >= kOutputEdit && id < kOutputEdit + kOutputs)
            OnOutputLevel(id - kOutputEdit, false, false);
        else if (id >= kOutputSpin && id < kOutputSpin + kOutputs)
            OnOutputLevel(id - kOutputSpin, false, false);
        else if (id >= kDelayEdit && id < kDelayEdit + kDelayPairs)
            OnDelay(id - kDelayEdit);
        else if (id >= kDelaySpin && id < kDelaySpin + kDelayPairs)
            OnDelay(id - kDelaySpin);
        return 0;
    case WM_SLIDER_CHANGING:
    case WM_SLIDER_CHANGED: {
        // WM_SLIDER_CHANGING comes while a fader is dragged and WM_SLIDER_CHANGED on its release;
        // only the latter passes released true. Both return 1, the other messages 0.
        const bool released = msg == WM_SLIDER_CHANGED;
        if (id == kMasterSlider)
            OnMasterLevel(true, released);
        else if (id >= kInputSlider && id < kInputSlider + kInputs)
            OnInputLevel(id - kInputSlider, true, released);
        else if (id >= kOutputSlider && id < kOutputSlider + kOutputs)
            OnOutputLevel(id - kOutputSlider, true, released);
        return 1;
    }
    case WM_HOVER_FOCUS: {
        const int button = static_cast<int>(lParam);
        // Ids are accepted from the first output switch to the last polarity button. % 10 gives
        // the output, so kOutputOn + 3 gives 3. A polarity id gives its own output only when
        // kPolarity − kOutputOn is a multiple of 10.
        if (button >= kOutputOn && button < kPolarity + kOutputs) {
            SelectOutput((button - kOutputOn) % 10);
            if (QWidget* control = FindCtrl(this, button))
                control->setFocus(Qt::OtherFocusReason);
        }
        return 0;
    }
    case WM_DELAY_STEP: OnDelayStep(id, static_cast<int>(lParam)); return 0;
    case WM_INPUT_SOURCE_APPLY:
        // Only an apply for the current channel re-checks the channel buttons.
        if (static_cast<int>(lParam) == g_nCurInput)
            CheckChannelButtons(g_nCurInput);
        return 0;
    case WM_SYNC_MUSIC_CHANNEL:
        // wParam is the sender's EQ-disabled value and lParam its channel. The pictures are
        // redrawn when that value differs from the shared byte, and the check is redone when the
        // channel differs from g_nCurInput.
        if (static_cast<int>(wParam) != ReadSysByte(g_sysEqDisabled))
            UpdateChannelButtonImages();
        if (static_cast<int>(lParam) != g_nCurInput)
            CheckChannelButtons(g_nCurInput);
        return 0;
    case WM_FOCUS_NEXT_EDIT: FocusNext(id, static_cast<int>(lParam)); return 0;
    default: return 0;
    }
}
