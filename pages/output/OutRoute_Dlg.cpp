// The strip as a window: its controls and their places, set-up, painting,
// selection and link marks, language, enabling and keyboard handling.
#include "pages/output/OutRoute_Dlg.h"

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/ProgramFonts.h"
#include "controls/WindowEnabled.h"
#include "model/DataDefine.h"
#include "platform/CtrlId.h"
#include "platform/DialogUnits.h"
#include "platform/MessageIds.h"
#include "res/Artwork.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace {

// Template 110 (Arial 7): the controls' places in dialog units. Bitmap
// buttons and the fader then take the size of their pictures. The level
// field reaches further left than the template's 75 x 31 so that the
// longest level ("-60.0dB") reads whole.
struct StripPlace {
    int id;
    int x;
    int y;
    int cx;
    int cy;
};
// Entry i places controls[i] in BuildControls, so this array and that one must list the controls
// in the same order.
constexpr std::array kStripLayout{
    StripPlace{COutRoute_Dlg::kLevelSliderId, 21, 53, 18, 14},
    StripPlace{COutRoute_Dlg::kLevelEditId, 71, 32, 38, 9},
    StripPlace{COutRoute_Dlg::kLevelSpinId, 148, 110, 14, 14},
    StripPlace{COutRoute_Dlg::kSelectId, 8, 2, 37, 14},
    StripPlace{COutRoute_Dlg::kPolarityId, 2, 30, 25, 10},
    StripPlace{COutRoute_Dlg::kRoleNameId, 15, 101, 45, 10},
    StripPlace{COutRoute_Dlg::kOnOffId, 38, 30, 25, 10},
    StripPlace{COutRoute_Dlg::kLinkId, 84, 4, 11, 10},
    StripPlace{COutRoute_Dlg::kLevelUpId, 93, 54, 11, 10},
    StripPlace{COutRoute_Dlg::kLevelDownId, 4, 54, 11, 10},
};
// Turns the template's dialog units into pixels for every entry above.
constexpr DialogUnitScale kTemplateScale = dlu::kArial7;

// Pictures of the strip's own set-up.
constexpr unsigned kDownNormal = 849;
constexpr unsigned kDownHover = 850;
constexpr unsigned kUpNormal = 851;
constexpr unsigned kUpHover = 852;
// The arrows and the link button of a disabled strip (an output without a
// role while the map is locked).
constexpr unsigned kDownDisabled = 9849;
constexpr unsigned kUpDisabled = 9851;
constexpr unsigned kLinkDisabled = 9809;
constexpr std::array<unsigned, 6> kOnOffBitmaps{529, 530, 531, 526, 527, 528};
constexpr unsigned kOnOffDisabledOff = 4376;
constexpr unsigned kOnOffDisabledOn = 4377;
constexpr int kLevelChannel = 281;
constexpr int kLevelThumb = 358;
constexpr int kLevelThumbActive = 282;
// Link button: plain while the output is alone, lit while linked.
constexpr unsigned kLinkPlain = 809;
constexpr unsigned kLinkHover = 810;
constexpr unsigned kLinkLit = 811;

// Polarity pictures by language: normal, hover, pressed; inverted normal,
// hover, pressed; disabled normal and inverted.
struct PolarityLook {
    std::array<unsigned, 6> bitmaps;
    unsigned disabledNormal;
    unsigned disabledInverted;
};
constexpr PolarityLook kPolarityEnglish{{4370, 4371, 4372, 4373, 4374, 4375}, 4378, 4379};
constexpr PolarityLook kPolarityChinese{{4380, 4381, 4382, 4383, 4384, 4385}, 4388, 4389};

// The level field takes at most this many characters from the keyboard.
constexpr int kLevelTextLength = 6;
// The field's text: the program's 14-pixel Arial cell, whose letters are 12
// pixels high.
constexpr int kLevelTextPixels = 12;

// Id 0 yields an empty pixmap instead of a load, and paintEvent falls back to a navy fill for an
// empty background.
QPixmap LoadPicture(int id)
{
    return id != 0 ? art::Pixmap(id) : QPixmap();
}

bool IsEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsTabKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

} // namespace

COutRoute_Dlg::COutRoute_Dlg(QWidget* parent)
    : QWidget(parent)
{
    // paintEvent covers the whole rectangle, either with the picture or with the fill, so Qt need
    // not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The controls must exist before OnInitDialog gives them pictures, ranges and buddies.
    BuildControls();
    OnInitDialog();
    // Registers the strip so that PreTranslateMessage sees its mouse presses and keys.
    EnablePreTranslate(this);
}

COutRoute_Dlg::~COutRoute_Dlg() = default;

void COutRoute_Dlg::BuildControls()
{
    m_sliderLevel = new CBitmapSlider(this);
    m_editLevel = new CNumEdit(this);
    m_spinLevel = new CNumSpin(this);
    m_btnSelect = new CBitButton(this);
    m_btnPolarity = new CBitButton(this);
    m_btnRoleName = new CBitButton(this);
    m_btnOnOff = new CBitButton(this);
    m_btnLink = new CBitButton(this);
    m_btnLevelUp = new CBitButton(this);
    m_btnLevelDown = new CBitButton(this);

    const std::array<QWidget*, kStripLayout.size()> controls{m_sliderLevel, m_editLevel, m_spinLevel, m_btnSelect,
        m_btnPolarity, m_btnRoleName, m_btnOnOff, m_btnLink, m_btnLevelUp, m_btnLevelDown};
    for (std::size_t i = 0; i < kStripLayout.size(); ++i) {
        const StripPlace& place = kStripLayout[i];
        // The id set here is what WM_COMMAND, slider messages and WM_EDIT_COMMIT later carry as
        // wParam to tell the controls apart.
        SetCtrlId(controls[i], place.id);
        controls[i]->setGeometry(DluRect(kTemplateScale, place.x, place.y, place.cx, place.cy));
    }
    // Template styles: the spin is not visible, the role button disabled and
    // hidden, the level text centred.
    m_spinLevel->hide();
    m_btnRoleName->setEnabled(false);
    m_btnRoleName->hide();
    m_editLevel->setAlignment(Qt::AlignCenter);

    // Each click goes straight to its handler; only the edit, spin and fader report through
    // OnWindowMessage.
    connect(m_btnLevelDown, &QAbstractButton::clicked, this, [this] { OnLevelDown(); });
    connect(m_btnLevelUp, &QAbstractButton::clicked, this, [this] { OnLevelUp(); });
    connect(m_btnOnOff, &QAbstractButton::clicked, this, [this] { OnMuteSwitch(); });
    connect(m_btnPolarity, &QAbstractButton::clicked, this, [this] { OnPolaritySwitch(); });
    connect(m_btnSelect, &QAbstractButton::clicked, this, [this] { OnSelectStrip(); });
    connect(m_btnLink, &QAbstractButton::clicked, this, [this] { OnLinkSwitch(); });
    connect(m_btnRoleName, &QAbstractButton::clicked, this, [this] { OnRoleButton(); });
}

void COutRoute_Dlg::OnInitDialog()
{
    m_bSelected = false;
    m_bLink = false;

    // These arrows use the hover picture for the pressed state as well.
    m_btnLevelDown->SetBitmaps(kDownNormal, kDownHover, kDownHover);
    m_btnLevelUp->SetBitmaps(kUpNormal, kUpHover, kUpHover);
    m_btnLevelDown->SetDisabledBitmaps(kDownDisabled, kDownDisabled);
    m_btnLevelUp->SetDisabledBitmaps(kUpDisabled, kUpDisabled);
    m_btnOnOff->SetBitmaps(kOnOffBitmaps[0], kOnOffBitmaps[1], kOnOffBitmaps[2], kOnOffBitmaps[3], kOnOffBitmaps[4],
        kOnOffBitmaps[5]);
    m_btnOnOff->SetDisabledBitmaps(kOnOffDisabledOff, kOnOffDisabledOn);

    // The spin, fader and field all use the same 0..kMaxLevel (600) position range, so a position
    // read from one is valid in the others.
    m_spinLevel->SetBuddy(m_editLevel);
    m_spinLevel->SetRange(0, kMaxLevel);

    m_editLevel->SetStep(0.1);
    m_editLevel->SetOffset(60.0);
    m_editLevel->SetType(NUMTYPE_LEVEL_DB, QString());
    m_editLevel->LimitText(kLevelTextLength);
    QFont levelFont = g_fontArial14;
    levelFont.setPixelSize(kLevelTextPixels);
    m_editLevel->setFont(levelFont);
    // The field and the fader are buddies of each other, so typing moves the fader and dragging
    // rewrites the text.
    m_editLevel->SetLinkedWnd(m_sliderLevel);

    m_sliderLevel->SetVertical(false);
    m_sliderLevel->SetChannelBitmaps(kLevelChannel, kLevelChannel, false);
    m_sliderLevel->SetThumbBitmaps(kLevelThumb, kLevelThumbActive, true, kTransparentFromPixel);
    m_sliderLevel->SetDisabledThumbBitmap(kLevelThumb);
    m_sliderLevel->SetRange(0, kMaxLevel);
    m_sliderLevel->SetMargins(5, 3, 0, 2);
    m_sliderLevel->SetBuddyEdit(m_editLevel);
    m_sliderLevel->EnableHoverFocus(true);

    m_btnRoleName->ShowWindow(SW_HIDE);
    BuildCopyPasteMenu();
    // The six-picture set given here is replaced by SetLinkMark's three-picture set once the page
    // marks the link.
    m_btnLink->SetBitmaps(kLinkPlain, kLinkHover, kLinkLit, kLinkLit, kLinkHover, kLinkPlain);
    m_btnLink->SetDisabledBitmaps(kLinkDisabled, kLinkDisabled);
    // The polarity pictures depend on the language, and SetLanguageBitmaps is also run again when
    // the language changes.
    SetLanguageBitmaps();
}

void COutRoute_Dlg::LoadBackground(int normal, int selected, int, int sizing)
{
    m_bmpNormal = LoadPicture(normal);
    m_bmpSelected = LoadPicture(selected);
    const QPixmap sizingPicture = LoadPicture(sizing);
    // Only the sizing picture's dimensions are kept. A zero id gives a size of 0 x 0.
    m_nBackWidth = sizingPicture.width();
    m_nBackHeight = sizingPicture.height();
}

void COutRoute_Dlg::LoadFrameBitmap(int bitmap)
{
    m_bmpDisabled = LoadPicture(bitmap);
}

void COutRoute_Dlg::LoadStateBitmaps(int a, int b)
{
    m_bmpStateA = LoadPicture(a);
    m_bmpStateB = LoadPicture(b);
}

void COutRoute_Dlg::SetSelected(bool selected)
{
    m_bSelected = selected;
    m_btnSelect->SetCheck(selected);
}

// The lit and plain pictures swap between the normal and pressed places, so a linked output shows
// lit without a press.
void COutRoute_Dlg::SetLinkMark(bool on)
{
    if (on)
        m_btnLink->SetBitmaps(kLinkLit, kLinkHover, kLinkPlain);
    else
        m_btnLink->SetBitmaps(kLinkPlain, kLinkHover, kLinkLit);
}

void COutRoute_Dlg::ShowRoleName()
{
    // A role byte from the device or a file that names no role shows nothing.
    const int role = OutputRole(m_nChannel);
    const bool chinese = g_bChinese.load() != 0;
    // Any byte that IsRoleCode rejects clears the text instead of looking up a name.
    m_btnRoleName->setText(IsRoleCode(role) ? QString::fromUtf8(RoleName(role, chinese)) : QString());
}

void COutRoute_Dlg::SetLanguageBitmaps()
{
    const PolarityLook& look = g_bChinese.load() != 0 ? kPolarityChinese : kPolarityEnglish;
    m_btnPolarity->SetBitmaps(look.bitmaps[0], look.bitmaps[1], look.bitmaps[2], look.bitmaps[3], look.bitmaps[4],
        look.bitmaps[5]);
    m_btnPolarity->SetDisabledBitmaps(look.disabledNormal, look.disabledInverted);
    m_editLevel->RefreshOffText();
}

void COutRoute_Dlg::EnableWindow(bool enable)
{
    // An output without a role follows `enable` in every control and in the strip itself.
    if (RoleIndex(OutputRole(m_nChannel)) == ROLE_NONE) {
        // Without a role the whole strip follows the lock.
        m_btnRoleName->setEnabled(enable);
        m_btnOnOff->setEnabled(enable);
        m_btnPolarity->setEnabled(enable);
        m_editLevel->EnableEdit(enable);
        m_sliderLevel->Enable(enable);
        m_btnSelect->setEnabled(enable);
        setEnabled(enable);
        update();
        return;
    }
    // Disabling a mapped output touches only the role button. The strip and its other controls
    // keep their state.
    if (!enable) {
        // A mapped output stays usable; only its role may not change.
        m_btnRoleName->setEnabled(false);
        return;
    }
    // isEnabledTo(this) reads the control's own flag, whatever the strip's state. A disabled
    // on/off button means the strip was last disabled while it had no role, so the whole set is
    // turned back on.
    if (!m_btnOnOff->isEnabledTo(this)) {
        m_btnOnOff->setEnabled(true);
        m_btnPolarity->setEnabled(true);
        m_editLevel->EnableEdit(true);
        m_sliderLevel->Enable(true);
        m_btnSelect->setEnabled(true);
    }
    // The role button is handled on its own, because the mapped-and-disabled case turns off only
    // that button.
    if (!m_btnRoleName->isEnabledTo(this)) {
        m_btnRoleName->setEnabled(true);
        update();
        setEnabled(true);
    }
}

void COutRoute_Dlg::OnSelectStrip()
{
    PostSelectOutput();
}

void COutRoute_Dlg::PostSelectOutput()
{
    // The message is skipped only when this strip is both marked selected and the current output.
    // For example, a selected strip whose channel differs from g_nCurOutput still posts.
    if (!m_bSelected || m_nChannel != g_nCurOutput)
        PostMessage(Page(), WM_SELECT_OUTPUT, static_cast<WPARAM>(m_nChannel), 0);
}

void COutRoute_Dlg::OnLinkSwitch()
{
    // The local flag flips before posting, and lParam carries the new state (1 for linked). The
    // page then sets the link mark through SetLinkMark.
    m_bLink = !m_bLink;
    PostMessage(Page(), WM_LINK_LR, static_cast<WPARAM>(m_nChannel), m_bLink ? 1 : 0);
}

LRESULT COutRoute_Dlg::OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_COMMAND:
        // The field and its spin both report as WM_COMMAND, and either id reloads the level
        // through OnLevelEdit.
        if (wParam == static_cast<WPARAM>(kLevelEditId) || wParam == static_cast<WPARAM>(kLevelSpinId))
            OnLevelEdit();
        return 0;
    case WM_SLIDER_CHANGING:
    case WM_SLIDER_CHANGED:
        // Slider messages answer 1 whatever their id. Only the fader's id moves the level, with
        // `released` true for WM_SLIDER_CHANGED.
        if (wParam == static_cast<WPARAM>(kLevelSliderId))
            OnSliderLevel(msg == WM_SLIDER_CHANGED);
        return 1;
    case WM_COPY_CHANNEL:
        OnCopy();
        return 0;
    case WM_PASTE_CHANNEL:
        // A nonzero lParam asks for the output to be selected after the paste. The Ctrl+V path
        // posts 0.
        OnPasteChannel(lParam != 0);
        return 0;
    case WM_FOCUS_NEXT_EDIT:
        // The focus step is passed to the page unchanged, because the strip keeps no tab order of
        // its own.
        PostMessage(Page(), WM_FOCUS_NEXT_EDIT, wParam, lParam);
        return 0;
    default:
        return 0;
    }
}

bool COutRoute_Dlg::PreTranslateMessage(QWidget*, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // A left press gives the strip focus but returns false, so the control under the mouse
        // still gets the press.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setFocus(Qt::MouseFocusReason);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Copy and paste are posted to the strip itself, so they run after the key event is done. The
    // key is not swallowed here.
    if (key->modifiers() & Qt::ControlModifier) {
        if (key->key() == Qt::Key_C)
            PostMessage(this, WM_COPY_CHANNEL, 0, 0);
        else if (key->key() == Qt::Key_V)
            PostMessage(this, WM_PASTE_CHANNEL, 0, 0);
    }
    QWidget* focus = QApplication::focusWidget();
    const bool inEdit = qobject_cast<QLineEdit*>(focus) != nullptr;
    // Enter is always swallowed. Inside a line edit it first posts a commit that carries the
    // edit's control id.
    if (IsEnterKey(key->key())) {
        if (inEdit)
            PostMessage(Page(), WM_EDIT_COMMIT, static_cast<WPARAM>(GetCtrlId(focus)), 0);
        return true;
    }
    // Tab and Backtab are always swallowed. Inside a line edit they ask the page to move to the
    // next edit, with VK_RIGHT as the direction.
    if (IsTabKey(key->key())) {
        if (inEdit)
            PostMessage(Page(), WM_FOCUS_NEXT_EDIT, static_cast<WPARAM>(GetCtrlId(focus)), VK_RIGHT);
        return true;
    }
    // Escape pulls focus out of an edit onto the strip, and the key still passes on.
    if (key->key() == Qt::Key_Escape)
        setFocus(Qt::OtherFocusReason);
    return false;
}

// Answering true tells Qt the focus move was handled, so Tab never moves focus among the strip's
// controls.
bool COutRoute_Dlg::focusNextPrevChild(bool)
{
    // No dialog tab order: Tab reaches the page as a message instead.
    return true;
}

void COutRoute_Dlg::focusInEvent(QFocusEvent*)
{
}

void COutRoute_Dlg::focusOutEvent(QFocusEvent*)
{
}

bool COutRoute_Dlg::event(QEvent* event)
{
    // Posted and sent window messages are dispatched to OnWindowMessage before Qt's own handling.
    if (DispatchWindowMessage(event, *this))
        return true;
    return QWidget::event(event);
}

void COutRoute_Dlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The enabled state picks the normal or the frame background.
    const QPixmap& back = IsWindowEnabled(*this) ? m_bmpNormal : m_bmpDisabled;
    if (back.isNull())
        painter.fillRect(rect(), QColor::fromRgb(art::palette::Navy));
    else
        painter.drawPixmap(0, 0, back);
}

void COutRoute_Dlg::mousePressEvent(QMouseEvent* event)
{
    // The copy/paste menu belongs to the strip's own face, not its controls.
    if (event->button() == Qt::RightButton && childAt(event->position().toPoint()) == nullptr)
        ShowCopyPasteMenu(event->position().toPoint());
    // The base handler runs for every press, whether or not the menu was shown.
    QWidget::mousePressEvent(event);
}
