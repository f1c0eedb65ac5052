/*
 * The numeric edit keeps its value in m_nValue, and the text is only a formatted view of it,
 * rebuilt by UpdateText through DisplayValue and FormatNumValue from the field's type, range,
 * step, offset and temperature. Typed text marks the edit dirty and is parsed back on focus loss,
 * by GetValue or by GetDelayValue. A new value is sent to the parent as WM_COMMAND, and keys are
 * posted as WM_FOCUS_NEXT_EDIT. An optional step button covers the edit exactly, makes it
 * read-only while shown and mirrors its text, and the palette follows focus, enablement and that
 * button.
 */
#include "controls/NumEdit.h"

#include "controls/BitmapSlider.h"
#include "controls/CursorRules.h"
#include "controls/NumParse.h"
#include "controls/NumSpin.h"
#include "model/DataDefine.h"
#include "platform/CtrlId.h"
#include "platform/MessageIds.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QValidator>

#include <cstdint>

namespace {

const QColor kHighlightBack(137, 172, 209); // 0xD1AC89
const QColor kHighlightText(0, 0, 0);
const QColor kNormalText(255, 255, 255);
const QColor kDisabledText(191, 193, 197);

bool Chinese()
{
    return g_bChinese.load() != 0;
}

bool IsAscii(const QString& text)
{
    // Any character above 0x7F fails the test, so an empty text counts as ASCII.
    for (const QChar c : text) {
        if (c.unicode() > 0x7F)
            return false;
    }
    return true;
}

// Limits what the user types; a validator never judges the text the
// program sets, so a shown value longer than the limit stays whole.
class TypedLengthLimit : public QValidator {
public:
    TypedLengthLimit(int count, QObject* parent) : QValidator(parent), m_count(count) {}
    // Invalid makes the line edit refuse the keystroke; for example, with a count of 4 a fifth
    // character is not entered.
    State validate(QString& input, int&) const override { return input.size() > m_count ? Invalid : Acceptable; }

private:
    int m_count;
};

} // namespace

int VirtualKeyFromQt(int qtKey)
{
    // Digits and letters keep their codes. F1..F24 map from 0x70 upward, so F5 gives 0x74. Keys
    // with no case here give 0, which PostFocusNextEdit drops.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // the same codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Minus: return 0xBD;
    case Qt::Key_Period: return 0xBE;
    case Qt::Key_Plus: return 0xBB;
    default: return 0;
    }
}

CNumEdit::CNumEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // A click focuses the edit only through our own press handling, so the
    // first click selects the text instead of placing the caret.
    setFocusPolicy(Qt::TabFocus);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // textEdited fires for user edits only, not for setText, so only typing marks the field dirty.
    connect(this, &QLineEdit::textEdited, this, [this] { m_bDirty = true; });
    ApplyLook();
}

CNumEdit::~CNumEdit() = default;

NumField CNumEdit::Field() const
{
    NumField f;
    f.type = m_nType;
    f.min = m_nMin;
    f.max = m_nMax;
    f.step = m_dStep;
    f.offset = m_dOffset;
    f.temperature = m_nTemperature;
    f.ctrlId = GetCtrlId(this);
    f.suffix = m_strSuffix;
    return f;
}

void CNumEdit::SetType(int type, const QString& suffix)
{
    m_nType = type;
    // The suffix is kept as a UTF-8 std::string for the parse and format rules.
    m_strSuffix = suffix.toStdString();
    UpdateText();
}

void CNumEdit::SetRange(int min, int max)
{
    m_nMin = min;
    m_nMax = max;
    // The value moves to min without a clamp or a new text; the next UpdateText shows it.
    m_nValue = min;
}

void CNumEdit::SetValue(int v)
{
    // Held to the range: a value from outside shows its nearest setting
    // rather than leaving a stale text behind.
    m_nValue = ClampToRange(v, m_nMin, m_nMax);
    UpdateText();
}

int CNumEdit::GetValue()
{
    if (m_bDirty) {
        // Typed text that does not parse leaves the old value, and the dirty flag is cleared
        // either way.
        if (const auto v = ParseOnCommit(Field(), text().toStdString()))
            m_nValue = *v;
        m_bDirty = false;
    }
    return m_nValue;
}

int CNumEdit::GetDelayValue()
{
    switch (m_nType) {
    case NUMTYPE_DELAY_MS:
    case NUMTYPE_DELAY_CM:
    case NUMTYPE_DELAY_INCH:
    case NUMTYPE_DELAY_MS_WIDE:
        // The parent is told whenever the focus-loss rule gives a value, even with the dirty flag
        // clear, and the flag is left as it is.
        if (const auto v = ParseOnFocusLoss(Field(), text().toStdString(), m_bDirty)) {
            m_nValue = *v;
            UpdateText();
            NotifyParent();
        }
        break;
    default:
        break;
    }
    return m_nValue;
}

void CNumEdit::LimitText(int count)
{
    // Each call installs a new validator parented to the edit, replacing the one in use.
    setValidator(new TypedLengthLimit(count, this));
}

void CNumEdit::SetTemperature(int celsiusPlus50)
{
    m_nTemperature = celsiusPlus50;
    UpdateText();
}

void CNumEdit::SetLinkedWnd(CBitmapSlider* slider)
{
    m_pLinkedWnd = slider;
}

void CNumEdit::SetHighlight(bool on)
{
    if (on == m_bHighlight)
        return;
    m_bHighlight = on;
    ApplyLook();
}

bool CNumEdit::UpdateText()
{
    const NumField f = Field();
    // The value passes through DisplayValue and is stored back, so the shown text and GetValue
    // agree. When FormatNumValue gives nothing, the old text stays; otherwise the step button gets
    // the same new text.
    m_nValue = DisplayValue(f, m_nValue);
    if (const auto shown = FormatNumValue(f, m_nValue, Chinese())) {
        const QString t = QString::fromStdString(*shown);
        setText(t);
        if (m_bSpinCreated && m_spinBtn)
            m_spinBtn->SetText(t);
    }
    update();
    return true;
}

void CNumEdit::RefreshOffText()
{
    // Only these three delay types are formatted again. Any other field keeps its text with just
    // its OFF word swapped, and setText runs only when the word changed.
    if (m_nType == NUMTYPE_DELAY_MS || m_nType == NUMTYPE_DELAY_CM || m_nType == NUMTYPE_DELAY_INCH) {
        UpdateText();
        return;
    }
    const QString swapped = QString::fromStdString(TranslateOffWord(text().toStdString(), Chinese()));
    if (swapped != text())
        setText(swapped);
}

void CNumEdit::ShowWindow(int showCommand)
{
    // m_bVisible holds the last requested state. The isHidden checks still act when the widget was
    // shown or hidden by other code.
    if (showCommand == SW_HIDE) {
        if (m_bVisible) {
            m_bVisible = false;
            hide();
        } else if (!isHidden()) {
            hide();
        }
    } else if (showCommand == SW_SHOW) {
        if (!m_bVisible) {
            m_bVisible = true;
            show();
        } else if (isHidden()) {
            show();
        }
    }
}

void CNumEdit::EnableEdit(bool enable)
{
    if (enable != m_bEnabled) {
        m_bEnabled = enable;
        ApplyLook();
    }
    // Read-only is recomputed on every call, since the step button may have been shown or hidden
    // meanwhile.
    ApplyReadOnly();
}

void CNumEdit::ShowSpinButton(bool show)
{
    if (m_bSpinCreated && m_spinBtn) {
        FitSpinButton();
        m_spinBtn->setVisible(show);
        m_bSpinShown = show;
    } else {
        // Without a created step button, the edit never counts as covered, so it stays editable
        // when enabled.
        m_bSpinShown = false;
    }
    ApplyReadOnly();
    ApplyLook();
}

void CNumEdit::CreateSpinButton(int id)
{
    if (m_bSpinCreated)
        return;
    // Made only once as a child of the edit, hidden until ShowSpinButton, and starting with the
    // edit's current text.
    m_spinBtn = new CSpinBtn(this);
    SetCtrlId(m_spinBtn, id);
    FitSpinButton();
    m_spinBtn->hide();
    m_spinBtn->SetText(text());
    m_bSpinCreated = true;
}

void CNumEdit::FitSpinButton()
{
    if (!m_spinBtn)
        return;
    m_spinBtn->setGeometry(rect());
    m_spinBtn->setFont(font());
}

void CNumEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitSpinButton();
}

void CNumEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    FitSpinButton();
}

void CNumEdit::SetSpinTarget(int spinId, CNumSpin* spin)
{
    if (m_bSpinCreated && m_spinBtn)
        m_spinBtn->SetTarget(spinId, spin);
}

void CNumEdit::StepValue(int delta)
{
    // Summed in 64 bits and clamped to the int range before the range clamp, so INT32_MAX plus 1
    // yields INT32_MAX instead of overflowing; min..max then holds.
    const std::int64_t next = static_cast<std::int64_t>(m_nValue) + delta;
    m_nValue = ClampToRange(static_cast<int>(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX)), m_nMin, m_nMax);
    UpdateText();
    NotifyParent();
}

void CNumEdit::NotifyParent()
{
    // wParam carries the control id and lParam the edit itself.
    SendMessage(parentWidget(), WM_COMMAND, static_cast<WPARAM>(GetCtrlId(this)), reinterpret_cast<LPARAM>(this));
}

void CNumEdit::PostFocusNextEdit(int virtualKey)
{
    if (virtualKey != 0)
        PostMessage(parentWidget(), WM_FOCUS_NEXT_EDIT, static_cast<WPARAM>(GetCtrlId(this)), virtualKey);
}

void CNumEdit::OnKillFocus()
{
    // The parsed value is stored whenever the rule gives one, but the text is rebuilt and the
    // parent told only when the user typed. The dirty flag is left as it is for GetValue.
    if (const auto v = ParseOnFocusLoss(Field(), text().toStdString(), m_bDirty)) {
        m_nValue = *v;
        if (m_bDirty) {
            UpdateText();
            NotifyParent();
        }
    }
    if (m_bSpinCreated && m_spinBtn)
        m_spinBtn->SetActive(false);
    // The highlight and the linked slider's focus look drop together with the focus.
    SetHighlight(false);
    SetLinkedFocusLook(false);
}

void CNumEdit::OnSetFocus()
{
    SetHighlight(true);
    SetLinkedFocusLook(true);
    // An editable field selects all so typing replaces the value; a read-only one passes the
    // active state to its step button instead.
    if (!isReadOnly()) {
        selectAll();
    } else if (m_bSpinCreated && m_spinBtn) {
        m_spinBtn->SetActive(true);
    }
}

void CNumEdit::SetLinkedFocusLook(bool on)
{
    if (m_pLinkedWnd)
        m_pLinkedWnd->SetFocusLook(on);
}

void CNumEdit::ApplyReadOnly()
{
    // Read-only while disabled and while the step bar stands in for the
    // text, so nothing can be typed under the bar.
    setReadOnly(!m_bEnabled || m_bSpinShown);
}

void CNumEdit::ApplyLook()
{
    QPalette pal = palette();
    QColor text = kNormalText;
    QColor back = Qt::transparent;
    // While the step bar stands in for the text the field stays clear, so
    // the page (not the focused colour) shows round the bar's corners.
    if (m_bHighlight && !m_bSpinShown) {
        text = kHighlightText;
        back = kHighlightBack;
    } else if (!m_bEnabled) {
        text = kDisabledText;
    }
    // All three colour groups get the same colours, so a disabled or inactive edit shows these
    // colours rather than the style's.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Text, text);
        pal.setColor(group, QPalette::Base, back);
        pal.setColor(group, QPalette::Window, back);
    }
    setPalette(pal);
    update();
}

void CNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    OnSetFocus();
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    OnKillFocus();
}

void CNumEdit::HandlePress(QMouseEvent* event)
{
    if (!m_bEnabled) {
        // A disabled field takes the click as any edit would, then drops its
        // focused look at once.
        if (!hasFocus())
            setFocus(Qt::MouseFocusReason);
        if (event != nullptr)
            QLineEdit::mousePressEvent(event);
        // Queued so it runs after the focus-in the click caused, which would otherwise bring the
        // highlight back.
        QMetaObject::invokeMethod(this, [this] { OnKillFocus(); }, Qt::QueuedConnection);
        return;
    }
    // The parent hears of every press on an enabled edit before the focus moves.
    NotifyParent();
    if (!hasFocus()) {
        // The first click only focuses the field (all text selected).
        setFocus(Qt::MouseFocusReason);
        return;
    }
    // A step-bar press passes no event, so the base class sees only real clicks.
    if (event != nullptr)
        QLineEdit::mousePressEvent(event);
}

void CNumEdit::OnStepBarPressed()
{
    HandlePress(nullptr);
}

void CNumEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    HandlePress(event);
}

void CNumEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    // Queued after the base class's word selection, so an editable field ends with the whole text
    // selected and highlighted.
    QMetaObject::invokeMethod(this, [this] { OnSetFocus(); }, Qt::QueuedConnection);
}

void CNumEdit::mouseMoveEvent(QMouseEvent* event)
{
    // Drags on a read-only edit are swallowed, so no selection can be dragged out.
    if (isReadOnly()) {
        event->accept();
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

bool CNumEdit::event(QEvent* event)
{
    // A plain Tab is posted to the page like any other key and moves
    // nothing here: the page runs its focus ring from the posted key, and a
    // move of our own would make the focus jump two fields. With Shift or
    // Ctrl nothing is posted, so Qt's own focus chain takes the key.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool shifted = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        if (key->key() == Qt::Key_Tab && !shifted) {
            PostFocusNextEdit(VK_TAB);
            key->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CNumEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    // Shift keys on a read-only edit are swallowed; for example, Shift+arrows cannot extend a
    // selection.
    if (isReadOnly() && shift) {
        event->accept();
        return;
    }
    // Only plain (ASCII) characters enter a numeric field.
    if (!event->text().isEmpty() && !IsAscii(event->text())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // After the edit handles the key, keys without Ctrl or Shift are posted to the page with their
    // virtual-key code, for example Up as VK_UP. Keys mapped to 0 post nothing.
    if (!ctrl && !shift)
        PostFocusNextEdit(VirtualKeyFromQt(event->key()));
}

void CNumEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A composed commit containing any non-ASCII character is dropped whole.
    if (!IsAscii(event->commitString())) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
