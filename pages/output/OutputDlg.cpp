// The output page as a window: its controls from the layout table,
// painting, keyboard, messages and the choice of the current output.
#include "pages/output/OutputDlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/BtnPng.h"
#include "controls/ComBoxBtn.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/PictureStatic.h"
#include "controls/SliderDlg.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "pages/graph/FStatic.h"
#include "pages/output/LowGain.h"
#include "pages/output/OutputTexts.h"
#include "presets/LoadSaveDlg.h"
#include "presets/PresetPanelActions.h"
#include "pages/output/OutRoute_Dlg.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

using namespace outputpage;

namespace {

// Backgrounds by language: normal, outputs 4 and 5, data lock on.
struct Backgrounds {
    int normal;
    int eightBands;
    int locked;
};
// Chosen by language in BackgroundId; the lock picture takes precedence over the eight-band one.
constexpr Backgrounds kChineseBackgrounds{287, 758, 784};
constexpr Backgrounds kEnglishBackgrounds{286, 759, 785};

bool IsEightBandOutput(int output)
{
    // Outputs 4 and 5 have eight EQ bands and their own background; every other output has
    // kUsedBands.
    return output == 4 || output == 5;
}

} // namespace

COutputDlg::COutputDlg(CViewOperations* view, QWidget* parent)
    : QWidget(parent), m_pView(view)
{
    // The page paints its own background pixmap in paintEvent, so Qt is told not to clear it
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kPageSize);
    // Controls must exist before OnInitDialog, which sets them up and wires them by the pointers
    // BuildControls fills in.
    BuildControls();
    OnInitDialog();
    EnablePreTranslate(this);
}

COutputDlg::~COutputDlg() = default;

template <class T>
T* COutputDlg::Make(int id)
{
    // The control is parented to the page, so Qt deletes it with the page; its id is what FindCtrl
    // later looks it up by.
    auto* control = new T(this);
    SetCtrlId(control, id);
    return control;
}

void COutputDlg::BuildControls()
{
    // Every entry of kPlaces becomes a control of its kind at its rectangle; the casts below
    // assume each id was placed with the matching kind.
    for (const Place& place : kPlaces) {
        QWidget* control = nullptr;
        switch (place.kind) {
        case Kind::BitButton: control = Make<CBitButton>(place.id); break;
        case Kind::XPButton: control = Make<CXPButton>(place.id); break;
        case Kind::ComboButton: control = Make<CComBoxBtn>(place.id); break;
        case Kind::NumEdit: control = Make<CNumEdit>(place.id); break;
        case Kind::NumSpin: control = Make<CNumSpin>(place.id); break;
        case Kind::Slider: control = Make<CBitmapSlider>(place.id); break;
        case Kind::Label: control = Make<CFontStatic>(place.id); break;
        case Kind::Picture: control = Make<CPictureStatic>(place.id); break;
        case Kind::Graph: control = Make<CFStatic>(place.id); break;
        }
        control->setGeometry(place.rect);
    }
    auto ctrl = [this](int id) { return FindCtrl(this, id); };
    m_btnLowGain = static_cast<CBitButton*>(ctrl(kLowGainToggle));
    m_btnHpSlope6 = static_cast<CBitButton*>(ctrl(kHpSlope6));
    m_btnHpSlope12 = static_cast<CBitButton*>(ctrl(kHpSlope12));
    m_btnLpSlope6 = static_cast<CBitButton*>(ctrl(kLpSlope6));
    m_btnLpSlope12 = static_cast<CBitButton*>(ctrl(kLpSlope12));
    m_cmbShelfSlopeFirst = static_cast<CComBoxBtn*>(ctrl(kShelfSlopeFirst));
    m_cmbShelfSlopeBand8 = static_cast<CComBoxBtn*>(ctrl(kShelfSlopeBand8));
    m_cmbShelfSlopeLast = static_cast<CComBoxBtn*>(ctrl(kShelfSlopeLast));
    m_btnMasterUp = static_cast<CBitButton*>(ctrl(kMasterUp));
    m_btnMasterDown = static_cast<CBitButton*>(ctrl(kMasterDown));
    m_btnFirstPeak = static_cast<CBitButton*>(ctrl(kFirstPeak));
    m_btnFirstLowShelf = static_cast<CBitButton*>(ctrl(kFirstLowShelf));
    m_btnLastPeak = static_cast<CBitButton*>(ctrl(kLastPeak));
    m_btnLastHighShelf = static_cast<CBitButton*>(ctrl(kLastHighShelf));
    m_btnUnitMs = static_cast<CBitButton*>(ctrl(kUnitMs));
    m_btnUnitCm = static_cast<CBitButton*>(ctrl(kUnitCm));
    m_btnUnitInch = static_cast<CBitButton*>(ctrl(kUnitInch));
    m_editMaster = static_cast<CNumEdit*>(ctrl(kMasterEdit));
    m_btnMasterOn = static_cast<CBitButton*>(ctrl(kMasterOn));
    m_spinMaster = static_cast<CNumSpin*>(ctrl(kMasterSpin));
    m_sliderMaster = static_cast<CBitmapSlider*>(ctrl(kMasterSlider));
    m_lblPolarityOn = static_cast<CFontStatic*>(ctrl(kPolarityOn));
    m_lblPolarityOff = static_cast<CFontStatic*>(ctrl(kPolarityOff));
    m_btnGeqCaption = static_cast<CBitButton*>(ctrl(kGeqCaption));
    m_btnEditMap = static_cast<CBitButton*>(ctrl(kEditMap));
    m_btnLinkLR = static_cast<CBitButton*>(ctrl(kLinkLR));
    m_btnMapLock = static_cast<CBitButton*>(ctrl(kMapLock));
    m_btnRestoreMap = static_cast<CBitButton*>(ctrl(kRestoreMap));
    m_btnSaveMap = static_cast<CBitButton*>(ctrl(kSaveMap));
    m_btnMixerPage = static_cast<CBitButton*>(ctrl(kMixerPage));
    m_btnSourcePic = static_cast<CBitButton*>(ctrl(kSourcePicture));
    m_btnPolarity = static_cast<CBitButton*>(ctrl(kPolarity));
    m_graph = static_cast<CFStatic*>(ctrl(kGraph));
    m_lblLinkMarks = static_cast<QLabel*>(ctrl(kLinkMarks));
    m_btnEqReset = static_cast<CXPButton*>(ctrl(kEqReset));
    m_btnEqMode = static_cast<CXPButton*>(ctrl(kEqMode));
    m_btnAllBypass = static_cast<CXPButton*>(ctrl(kAllBypass));
    m_cmbLpFamily = static_cast<CComBoxBtn*>(ctrl(kLpFamily));
    m_cmbLpSlope = static_cast<CComBoxBtn*>(ctrl(kLpSlope));
    m_cmbHpFamily = static_cast<CComBoxBtn*>(ctrl(kHpFamily));
    m_cmbHpSlope = static_cast<CComBoxBtn*>(ctrl(kHpSlope));
    m_spinHpFreq = static_cast<CNumSpin*>(ctrl(kHpFreqSpin));
    m_editHpFreq = static_cast<CNumEdit*>(ctrl(kHpFreqEdit));
    m_spinLpFreq = static_cast<CNumSpin*>(ctrl(kLpFreqSpin));
    m_editLpFreq = static_cast<CNumEdit*>(ctrl(kLpFreqEdit));

    // The map buttons exist for their handlers; nothing shows them.
    for (CBitButton* hidden : {m_btnMapLock, m_btnLinkLR, m_btnEditMap, m_btnRestoreMap, m_btnSaveMap})
        hidden->hide();
    m_lblLinkMarks->hide();

    // Band columns: the template's fifteen, of which the page uses ten.
    for (int b = 0; b < kTemplateBands; ++b) {
        const auto i = static_cast<std::size_t>(b);
        const int x = BandX(b);
        m_lblBand[i] = Make<CFontStatic>(kBandLabel + b);
        m_lblBand[i]->setGeometry(x, kBandRowLabel, kBandEditWidth, kBandRowHeight);
        m_lblBand[i]->setText(QString::number(b + 1));
        m_editFreq[i] = Make<CNumEdit>(kBandFreqEdit + b);
        m_spinFreq[i] = Make<CNumSpin>(kBandFreqSpin + b);
        m_editQ[i] = Make<CNumEdit>(kBandQEdit + b);
        m_spinQ[i] = Make<CNumSpin>(kBandQSpin + b);
        m_editGain[i] = Make<CNumEdit>(kBandGainEdit + b);
        m_spinGain[i] = Make<CNumSpin>(kBandGainSpin + b);
        const std::array<std::pair<CNumEdit*, CNumSpin*>, 3> rows{{
            {m_editFreq[i], m_spinFreq[i]}, {m_editQ[i], m_spinQ[i]}, {m_editGain[i], m_spinGain[i]}}};
        // Frequency, Q and gain rows stack downward from kBandRowFreq, each edit with its spin
        // directly to its right.
        int y = kBandRowFreq;
        for (const auto& [edit, spin] : rows) {
            edit->setGeometry(x, y, kBandEditWidth, kBandRowHeight);
            spin->setGeometry(x + kBandEditWidth, y, kBandSpinWidth, kBandRowHeight);
            y += kBandRowStep;
        }
        m_barGain[i] = Make<CBitmapSlider>(kBandBar + b);
        m_barGain[i]->move(x + (kBandEditWidth + kBandSpinWidth - 26) / 2, kBandRowBar);
        m_btnBypass[i] = Make<CXPButton>(kBandBypass + b);
        m_btnBypass[i]->move(x + (kBandEditWidth + kBandSpinWidth - 36) / 2, kBandRowBypass);
        // Where the gain edit and bar stand in either EQ layout: the graphic
        // layout frees the frequency and Q rows.
        m_rcGainEditPeq[i] = QPoint(x, kBandRowGain);
        m_rcGainBarPeq[i] = m_barGain[i]->pos();
        m_rcGainEditGeq[i] = QPoint(x, kBandRowFreq);
        m_rcGainBarGeq[i] = m_barGain[i]->pos() - QPoint(0, kBandRowGain - kBandRowFreq);
    }

    // Each delay pair's spin sits directly to the right of its edit, sharing its height.
    for (int k = 0; k < kDelayPairs; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const QPoint at = kDelayEditPlaces[i];
        m_delayEdits[i] = Make<CNumEdit>(kDelayEdit + k);
        m_delayEdits[i]->setGeometry(QRect(at, kDelayEditSize));
        m_delaySpins[i] = Make<CNumSpin>(kDelaySpin + k);
        m_delaySpins[i]->setGeometry(at.x() + kDelayEditSize.width(), at.y(), kDelaySpinWidth,
            kDelayEditSize.height());
    }
    for (const RolePlace& place : kRolePlaces) {
        CBtnPng* button = Make<CBtnPng>(place.id);
        button->move(SpotOf(place.role).corner);
        // Role buttons are stored by their id minus kRoleFirst.
        m_btnRole[static_cast<std::size_t>(place.id - kRoleFirst)] = button;
    }
    for (std::size_t i = 0; i < kDelayLinkPlaces.size(); ++i) {
        m_btnDelayLink[i] = Make<CBtnPng>(kDelayLinkPlaces[i].id);
        m_btnDelayLink[i]->move(kDelayLinkPlaces[i].x, kDelayLinkPlaces[i].y);
    }
}

void COutputDlg::OnInitDialog()
{
    // Cleared before InitControls so nothing set up there mistakes a stale pointer for a lit label
    // or focused edit.
    m_pLitLabel = nullptr;
    m_pFocusEdit = nullptr;
    m_pFocusBar = nullptr;
    InitControls();
    WireCommandButtons();
    CreatePanels();
    WireOwnButtons();
    // A map lock already set globally is shown on its button and applied when the page starts.
    if (g_bOutputMapLock != 0) {
        m_btnMapLock->SetCheck(true);
        ApplyOutputMapLock();
    }
}

void COutputDlg::AttachData(CKTV_Data* records)
{
    // Bind comes after the owner and picture are set, and output 0 is selected before the output
    // mode is applied.
    m_pKTVData = records;
    m_graph->SetOwner(this);
    m_graph->LoadBitmap(kLinkMarkPicture);
    m_graph->Bind(records, CFStatic::kModeOutput);
    m_graph->SelectOutput(0);
    m_graph->SetMode(CFStatic::kModeOutput);
}

void COutputDlg::ShowWindow(int showCommand)
{
    setVisible(showCommand != SW_HIDE);
    // Every control shown asks for its paint by an event of its own. Taken
    // now, those requests join the window's next repaint; left queued, they
    // could come after it and paint the whole page a second time.
    if (showCommand != SW_HIDE)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

int COutputDlg::BandCount() const
{
    // Reads g_nCurOutput, so it must only be asked after the current output has been updated.
    return IsEightBandOutput(g_nCurOutput) ? 8 : kUsedBands;
}

bool COutputDlg::Locked() const
{
    return g_bLockOn.load() != 0;
}

int COutputDlg::BackgroundId() const
{
    const Backgrounds& set = g_bChinese.load() != 0 ? kChineseBackgrounds : kEnglishBackgrounds;
    // Lock takes precedence: a locked page shows the lock background even for outputs 4 and 5.
    if (Locked())
        return set.locked;
    return IsEightBandOutput(g_nCurOutput) ? set.eightBands : set.normal;
}

void COutputDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, art::Pixmap(BackgroundId()));
}

bool COutputDlg::focusNextPrevChild(bool)
{
    // No dialog tab order: Tab reaches the page as WM_FOCUS_NEXT_EDIT.
    return true;
}

void COutputDlg::focusInEvent(QFocusEvent*)
{
}

void COutputDlg::focusOutEvent(QFocusEvent*)
{
}

// Always returns false, so every event still reaches its target; this only adds the page's own
// side effects. A left click gives the page focus.
bool COutputDlg::PreTranslateMessage(QWidget*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    // The key itself still goes to its window; only the dialog's own
    // navigation (which the page does not have) is replaced.
    const int key = static_cast<QKeyEvent*>(event)->key();
    QWidget* focus = QApplication::focusWidget();
    const bool inEdit = qobject_cast<QLineEdit*>(focus) != nullptr;
    // Enter and Tab act only while a line edit has focus, posting that edit's id; Tab posts
    // VK_RIGHT as the direction, and Backtab does the same. Escape takes focus back to the page
    // from anything.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (inEdit)
            PostMessage(this, WM_EDIT_COMMIT, static_cast<WPARAM>(GetCtrlId(focus)), 0);
    } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (inEdit)
            PostMessage(this, WM_FOCUS_NEXT_EDIT, static_cast<WPARAM>(GetCtrlId(focus)), VK_RIGHT);
    } else if (key == Qt::Key_Escape) {
        setFocus(Qt::OtherFocusReason);
    }
    return false;
}

void COutputDlg::SetDefaultFocus()
{
    // An edit that already has focus keeps it; otherwise the first visible delay edit gets it, and
    // only if none is visible does band 1's frequency edit get focus with its label lit.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr)
        return;
    for (CNumEdit* edit : m_delayEdits) {
        if (!edit->isHidden()) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    m_editFreq[0]->setFocus(Qt::OtherFocusReason);
    SelectBandLabel(0);
}

LRESULT COutputDlg::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    // The page's own messages are handled first; any message neither step handles returns 0.
    if (LRESULT result = 0; OnOwnMessage(msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_SELECT_OUTPUT: OnSelectOutputChannel(static_cast<int>(wParam)); return 0;
    case WM_COMMAND: OnCommand(static_cast<int>(wParam)); return 0;
    case WM_COMBOBTN_SELCHANGE: OnComboBtnSelChange(static_cast<unsigned>(wParam), static_cast<int>(lParam)); return 0;
    case WM_GRAPH_CHANGED: OnGraphPointChanged(wParam, lParam); return 0;
    case WM_GRAPH_KILLFOCUS: OnGraphKillFocus(); return 0;
    // Slider messages return their handlers' results; the other cases return 0.
    case WM_SLIDER_CHANGING: return OnSliderChanging(static_cast<int>(wParam));
    case WM_SLIDER_CHANGED: return OnSliderChanged(static_cast<int>(wParam));
    default: return 0;
    }
}

bool COutputDlg::event(QEvent* event)
{
    // Window messages carried by an event are handled here and not passed on to QWidget.
    if (DispatchWindowMessage(event, *this))
        return true;
    return QWidget::event(event);
}

int COutputDlg::RoleOf(int output) const
{
    return RoleIndex(OutputRole(output));
}

void COutputDlg::OnSelectOutputChannel(int output)
{
    // An output outside 0..kStrips-1, or the one already current, changes nothing.
    if (output < 0 || output >= kStrips || output == g_nCurOutput)
        return;
    // The old output's role mark and linked marks are cleared while g_nCurOutput still names it;
    // the global must change before RefreshPage, since BandCount and BackgroundId read it.
    SetRoleButtonMark(RoleOf(g_nCurOutput), false);
    HideLinkedMarks(g_nCurOutput);
    g_nCurOutput = output;
    SetRoleButtonMark(RoleOf(output), true);
    RefreshPage();
}
