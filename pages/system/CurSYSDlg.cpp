// The system page as a dialog: its controls from the layout table, the
// opening that loads every value from the records, and its keys.
#include "pages/system/CurSYSDlg.h"

#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumFormat.h"
#include "controls/NumSpin.h"
#include "controls/ProgramFonts.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/graph/OM_EXT_LIMStatic.h"
#include "pages/system/SystemValues.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>

#include <algorithm>

using namespace systempage;

namespace {

constexpr int kSpinWidth = 12;
constexpr int kLabelFontHeight = 15;
// The template's Arial 8: the fields draw in it whatever font the desktop
// gives the program, so "-30.0dBu" keeps its minus sign.
constexpr int kEditFontPixels = 11;
constexpr int kGateMax = 100;

// A place of the template: its corner and its size each converted (the
// page's sizes come out as the template's sizes, whatever the corner).
QRect Px(int x, int y, int cx, int cy)
{
    return QRect(QPoint(DluToPixelsX(dlu::kArial8, x), DluToPixelsY(dlu::kArial8, y)), DluSize(dlu::kArial8, cx, cy));
}

// The numeric edits draw light text on the page behind them, as on the
// dark pages; here each stands on a dark well of its own.
void AddWell(QWidget* parent, const QRect& rect)
{
    auto* well = new QFrame(parent);
    well->setGeometry(rect);
    QPalette pal = well->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(art::palette::Navy));
    well->setPalette(pal);
    well->setAutoFillBackground(true);
}

QString GroupCaption(int c)
{
    // The template's captions: the first one lacks the space before its
    // doubled ampersand.
    return QStringLiteral("CH%1  Limiter %2Compression").arg(c + 1).arg(c == 0 ? "&&" : "&& ");
}

} // namespace

CCurSYSDlg::CCurSYSDlg(QWidget* parent)
    : CDialog(parent)
{
    setFixedSize(DluSize(dlu::kArial8, kWidthDlu, kHeightDlu));
    BuildControls();
    EnablePreTranslate(this);
}

CCurSYSDlg::~CCurSYSDlg() = default;

void CCurSYSDlg::BuildControls()
{
    auto place = [this](QWidget* control, int id, const QRect& rect) {
        control->setParent(this);
        SetCtrlId(control, id);
        control->setGeometry(rect);
    };
    for (int c = 0; c < kChannels; ++c) {
        const int width = c % 4 == 3 ? kGroupWideWidthDlu : kGroupWidthDlu;
        auto* group = new QGroupBox(GroupCaption(c), this);
        place(group, kGroup + c, Px(GroupX(c), GroupY(c), width, kGroupHeightDlu));
    }
    // Edits and graphs are the dialog's own children, above the groups.
    for (int c = 0; c < kChannels; ++c) {
        const auto ci = static_cast<std::size_t>(c);
        for (std::size_t k = 0; k < kPairs.size(); ++k) {
            const PairPlace& pair = kPairs[k];
            const QRect rect = Px(pair.x + OffsetX(c), pair.y + OffsetY(c), kEditWidthDlu, kEditHeightDlu);
            AddWell(this, rect);
            m_edit[ci][k] = new CNumEdit(this);
            m_edit[ci][k]->setFont(ArialFont(kEditFontPixels));
            place(m_edit[ci][k], pair.editId + c, rect.adjusted(0, 0, -kSpinWidth, 0));
            m_spin[ci][k] = new CNumSpin(this);
            place(m_spin[ci][k], pair.spinId + c,
                QRect(rect.right() + 1 - kSpinWidth, rect.top(), kSpinWidth, rect.height()));
        }
        m_graph[ci] = new COM_EXT_LIMStatic(this);
        place(m_graph[ci], kGraph + c,
            Px(kGraphDlu.x() + OffsetX(c), kGraphDlu.y() + OffsetY(c), kGraphDlu.width(), kGraphDlu.height()));
    }
    for (const LabelPlace& label : kLabels) {
        auto* text = new CFontStatic(this);
        place(text, label.id, Px(label.x, label.y, label.width, label.height));
        text->setText(QString::fromLatin1(label.text));
    }
    m_listSource = new QComboBox(this);
    place(m_listSource, kSourceList,
        Px(kSourceListDlu.x(), kSourceListDlu.y(), kSourceListDlu.width(), kSourceListDlu.height()));
    for (const char* item : kSourceItems)
        m_listSource->addItem(QString::fromLatin1(item));
    m_listSource->setCurrentIndex(-1);
    connect(m_listSource, &QComboBox::currentIndexChanged, this, [this] { OnNoiseGateSourceChange(); });
    const QRect gate = Px(kGateEditDlu.x(), kGateEditDlu.y(), kGateEditDlu.width(), kGateEditDlu.height());
    AddWell(this, gate);
    m_editGate = new CNumEdit(this);
    m_editGate->setFont(ArialFont(kEditFontPixels));
    place(m_editGate, kGateEdit, gate.adjusted(0, 0, -kSpinWidth, 0));
    m_spinGate = new CNumSpin(this);
    place(m_spinGate, kGateSpin, QRect(gate.right() + 1 - kSpinWidth, gate.top(), kSpinWidth, gate.height()));
}

CNumSpin* CCurSYSDlg::Spin(Value value, int c) const
{
    return m_spin[static_cast<std::size_t>(c)][static_cast<std::size_t>(value)];
}

void CCurSYSDlg::OnInitDialog()
{
    for (const LabelPlace& label : kLabels)
        static_cast<CFontStatic*>(FindCtrl(this, label.id))->SetFontHeight(kLabelFontHeight);
    SetCaption();
    // The gate's range comes before its type, so its spin steps by one.
    m_spinGate->SetBuddy(m_editGate);
    m_spinGate->SetRange(0, kGateMax);
    m_editGate->SetStep(1.0);
    m_editGate->SetOffset(120.0);
    m_editGate->SetType(NUMTYPE_LEVEL_DB, QString());
    m_editGate->LimitText(kGateTextLength);
    InitChannelControls();
    LoadFromRecords();
}

void CCurSYSDlg::SetCaption()
{
    setWindowTitle(g_bChinese.load() != 0 ? QStringLiteral("系统") : QStringLiteral("System"));
}

void CCurSYSDlg::InitChannelControls()
{
    for (int c = 0; c < kChannels; ++c) {
        const auto ci = static_cast<std::size_t>(c);
        for (std::size_t k = 0; k < kPairs.size(); ++k) {
            const PairPlace& pair = kPairs[k];
            m_spin[ci][k]->SetBuddy(m_edit[ci][k]);
            // The type before the range: the ratio spin then steps the ratio way.
            m_edit[ci][k]->SetType(pair.type, QString::fromLatin1(pair.suffix));
            m_edit[ci][k]->SetStep(pair.step);
            m_edit[ci][k]->SetOffset(pair.offset);
            m_spin[ci][k]->SetRange(pair.min, pair.max);
        }
        m_graph[ci]->InitLayout();
        m_graph[ci]->SetMode(COM_EXT_LIMStatic::kModeCurve);
    }
}

void CCurSYSDlg::LoadSpin(CNumSpin* spin, int value)
{
    int min = 0;
    int max = 0;
    spin->GetRange32(min, max);
    if ((value < min || value > max) && m_bAskedRange)
        value = std::clamp(value, min, max);
    else if (value < min || value > max)
        m_bAskedRange = true;
    spin->SetPos(value);
}

void CCurSYSDlg::LoadFromRecords()
{
    if (m_pData == nullptr)
        return;
    // Whatever the answer, the field shows a stored value held to its range,
    // and the record takes that value: later writes carry what is shown.
    CMusic_InData* gate = m_pData->GetMusicInData(0);
    const int gateThreshold = gate->GetGateThreshold();
    LoadSpin(m_spinGate, gateThreshold);
    if (const int shown = m_spinGate->HeldToRange(gateThreshold); shown != gateThreshold)
        gate->SetGateThreshold(shown);
    m_graph[0]->SetOutputList(m_pData);
    for (int c = 0; c < kChannels; ++c) {
        CKTV_OutData& out = *m_pData->GetOutData(c);
        for (std::size_t k = 0; k < kPairs.size(); ++k) {
            CNumSpin* spin = m_spin[static_cast<std::size_t>(c)][k];
            const Value value = kPairs[k].value;
            const int stored = SpinValueOf(out, value);
            LoadSpin(spin, stored);
            if (const int shown = spin->HeldToRange(stored); shown != stored)
                StoreSpinValue(out, value, shown);
        }
        m_graph[static_cast<std::size_t>(c)]->SetOutputList(m_pData);
        m_graph[static_cast<std::size_t>(c)]->SelectOutput(c);
    }
}

void CCurSYSDlg::OnOK() {}

void CCurSYSDlg::OnCancel() {}

void CCurSYSDlg::OnClose()
{
    EndDialog(IDCANCEL);
}

bool CCurSYSDlg::PreTranslateMessage(QWidget*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The focused edit commits by losing the focus; the key goes on.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        setFocus(Qt::OtherFocusReason);
    return false;
}

bool CCurSYSDlg::event(QEvent* event)
{
    if (DispatchWindowMessage(event, *this))
        return true;
    return CDialog::event(event);
}

LRESULT CCurSYSDlg::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
        Dispatch(static_cast<int>(wParam));
    // A field hands its Tab to the page: the focus moves on, and the field
    // it leaves commits what was typed into it.
    if (msg == WM_FOCUS_NEXT_EDIT && lParam == VK_TAB)
        focusNextChild();
    return 0;
}

void CCurSYSDlg::Dispatch(int id)
{
    if (id == kGateEdit || id == kGateSpin) {
        OnNoiseGateChanged();
        return;
    }
    using Handler = void (CCurSYSDlg::*)(int);
    static constexpr std::array<Handler, kPairs.size()> kHandlers{&CCurSYSDlg::OnLimiterThresholdChanged,
        &CCurSYSDlg::OnLimiterAttackChanged, &CCurSYSDlg::OnLimiterReleaseChanged,
        &CCurSYSDlg::OnCompThresholdChanged, &CCurSYSDlg::OnCompRatioChanged, &CCurSYSDlg::OnCompAttackChanged,
        &CCurSYSDlg::OnCompReleaseChanged};
    for (std::size_t k = 0; k < kPairs.size(); ++k) {
        for (const int base : {kPairs[k].editId, kPairs[k].spinId}) {
            if (id >= base && id < base + kChannels) {
                (this->*kHandlers[k])(id - base);
                return;
            }
        }
    }
}
