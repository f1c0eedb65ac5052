/*
 * Paints a picture button from PNG artwork chosen by state: unchecked or checked, hovered,
 * pressed, disabled, and a Chinese set used while the global language flag is on. Setters load
 * images into numbered slots; the first paint composes every slot once into a scaled cache where a
 * slot without an image repeats the one before it, and each paint shows the cache entry
 * CurrentSlot picks. Hover is noticed through a single-shot timer restarted by each mouse move and
 * cleared on leave, and is shared with up to two partner buttons while this one is unchecked.
 */
#include "controls/BtnPng.h"

#include "controls/WindowEnabled.h"
#include "model/DataDefine.h"
#include "res/Artwork.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

CPngImage::~CPngImage() = default;

CPngResourceImage::~CPngResourceImage()
{
    Free();
}

// Any earlier image is dropped first; the id is kept even when the artwork yields a null image, so
// Id() can name a picture that did not load.
bool CPngResourceImage::Load(unsigned id)
{
    Free();
    if (id == 0)
        return false;
    m_image = art::Image(static_cast<int>(id), art::Res::Png);
    m_id = id;
    return !m_image.isNull();
}

void CPngResourceImage::Free()
{
    m_image = QImage();
    m_id = 0;
}

namespace {
// The hover notice comes this long after the mouse stops inside.
constexpr int kHoverNoticeMs = 1;
} // namespace

CBtnPng::CBtnPng(QWidget* parent) : QAbstractButton(parent), m_handCursor(LoadHandCursor())
{
    setMouseTracking(true);
    PreSubclassWindow(button_style::kPushButton);
    // The draw mode comes from the push-button style until PreSubclassWindow is called with
    // another.
    setCursor(HandOrArrow(m_showHandCursor, m_handCursor));
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverNoticeMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] { OnMouseHover(); });
}

CBtnPng::~CBtnPng() = default;

void CBtnPng::PreSubclassWindow(unsigned style)
{
    m_drawMode = DrawModeForStyle(style);
    update();
}

void CBtnPng::LoadSlot(StateSlot slot, unsigned id)
{
    auto image = std::make_unique<CPngResourceImage>();
    // A failed load empties the slot, so its state falls back to an earlier slot's picture in the
    // cache.
    if (image->Load(id))
        m_images[static_cast<std::size_t>(slot)] = std::move(image);
    else
        m_images[static_cast<std::size_t>(slot)].reset();
}

void CBtnPng::TakeSize(const CPngResourceImage* image)
{
    if (image == nullptr || image->IsNull())
        return;
    m_width = image->Image().width();
    m_height = image->Image().height();
    // The button takes the picture's size and is raised above its siblings.
    resize(m_width, m_height);
    raise();
}

void CBtnPng::SetImages(unsigned normal, unsigned hover, unsigned pressed)
{
    LoadSlot(kNormal, normal);
    LoadSlot(kHover, hover);
    LoadSlot(kPressed, pressed);
    // Size comes from the normal picture; a later SetDisabledImages takes the disabled picture's
    // size instead.
    TakeSize(m_images[kNormal].get());
}

void CBtnPng::SetCheckedImages(unsigned normal, unsigned hover, unsigned pressed)
{
    LoadSlot(kCheckedNormal, normal);
    LoadSlot(kCheckedHover, hover);
    LoadSlot(kCheckedPressed, pressed);
}

void CBtnPng::SetDisabledImages(unsigned unchecked, unsigned checked)
{
    LoadSlot(kDisabled, unchecked);
    LoadSlot(kCheckedDisabled, checked);
    TakeSize(m_images[kDisabled].get());
}

void CBtnPng::SetChineseImages(unsigned normal, unsigned hover, unsigned pressed, unsigned checkedNormal,
                               unsigned checkedHover, unsigned checkedPressed)
{
    LoadSlot(kZhNormal, normal);
    LoadSlot(kZhHover, hover);
    LoadSlot(kZhPressed, pressed);
    LoadSlot(kZhCheckedNormal, checkedNormal);
    LoadSlot(kZhCheckedHover, checkedHover);
    LoadSlot(kZhCheckedPressed, checkedPressed);
    // Only after this do the Chinese slots enter the cache and CurrentSlot.
    m_hasChinese = true;
}

void CBtnPng::SetCheck(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    // Runs after the flag changes: checking returns early in TellPartners, so only unchecking
    // tells the partners, which then lose their hover look.
    TellPartners(checked);
    update();
}

void CBtnPng::SetHover(bool on)
{
    m_hover = on;
    update();
}

void CBtnPng::Redraw()
{
    update();
}

void CBtnPng::SetPartners(CBtnPng* first, CBtnPng* second)
{
    m_partners = {first, second};
}

void CBtnPng::ShowWindow(int showCommand)
{
    // Hiding forgets the partners; any other command shows the button.
    if (showCommand == SW_HIDE)
        m_partners = {nullptr, nullptr};
    update();
    setVisible(showCommand != SW_HIDE);
}

CBtnPng::StateSlot CBtnPng::CurrentSlot() const
{
    // Disabled wins over hover, press and the Chinese set.
    if (!IsWindowEnabled(*this))
        return m_checked ? kCheckedDisabled : kDisabled;
    const bool zh = m_hasChinese && g_bChinese.load() != 0;
    int slot = kNormal;
    // Pressed counts only while hovered: a press held after the mouse left shows the normal look.
    if (m_checked)
        slot = m_hover ? (m_pressed ? kCheckedPressed : kCheckedHover) : kCheckedNormal;
    else
        slot = m_hover ? (m_pressed ? kPressed : kHover) : kNormal;
    // Chinese slots sit kZhNormal above their plain counterparts: checked, hovered and pressed
    // with Chinese on gives kCheckedPressed + kZhNormal.
    return static_cast<StateSlot>(zh ? slot + kZhNormal : slot);
}

unsigned CBtnPng::PictureIdOf(StateSlot slot) const
{
    // Once built, the cache records which image each slot shows.
    if (m_cacheBuilt)
        return m_cacheSource[static_cast<std::size_t>(slot)];
    // Before the cache exists: what composing it now would give.
    unsigned shown = 0;
    // Mirrors BuildCache's fallback: the last loaded image at or before the slot wins, 0 when
    // none.
    for (int s = 0; s <= slot; ++s) {
        const auto& image = m_images[static_cast<std::size_t>(s)];
        if (image && !image->IsNull())
            shown = image->Id();
    }
    return shown;
}

QPixmap CBtnPng::SlotPicture(StateSlot slot) const
{
    // Empty until the first paint builds the cache.
    return m_cache[static_cast<std::size_t>(slot)];
}

QSize CBtnPng::sizeHint() const
{
    return m_width > 0 ? QSize(m_width, m_height) : QSize(32, 32);
}

QImage CBtnPng::Oriented(const QImage& image) const
{
    // Values 1 to 7 apply; 0 and anything else leave the image unchanged.
    if (m_rotateFlip <= 0 || m_rotateFlip > 7)
        return image;
    QImage out = image;
    // The remainder gives quarter turns, and 4 and above add a horizontal mirror after the turn: 5
    // is one quarter turn, then mirrored.
    const int quarter = m_rotateFlip % 4;
    if (quarter != 0)
        out = out.transformed(QTransform().rotate(90.0 * quarter));
    if (m_rotateFlip >= 4)
        out = out.mirrored(true, false);
    return out;
}

void CBtnPng::BuildCache()
{
    // Composed once: each state's picture is the image scaled to the
    // button's size; a state without an image keeps the picture composed for
    // the state before it.
    const int w = m_width > 0 ? m_width : width();
    const int h = m_height > 0 ? m_height : height();
    // At least 1 by 1, so a button with no size still gets a valid pixmap.
    QPixmap current(std::max(1, w), std::max(1, h));
    current.fill(Qt::transparent);
    unsigned currentId = 0;
    // Without a Chinese set the loop stops before the Chinese slots, leaving their entries empty.
    const int last = m_hasChinese ? kSlotCount : kZhNormal;
    for (int s = 0; s < last; ++s) {
        const auto& image = m_images[static_cast<std::size_t>(s)];
        if (image && !image->IsNull()) {
            QPixmap composed(current.size());
            composed.fill(Qt::transparent);
            QPainter p(&composed);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRect(0, 0, composed.width(), composed.height()), Oriented(image->Image()));
            p.end();
            current = composed;
            currentId = image->Id();
        }
        m_cache[static_cast<std::size_t>(s)] = current;
        m_cacheSource[static_cast<std::size_t>(s)] = currentId;
    }
    m_cacheBuilt = true;
}

void CBtnPng::TellPartners(bool state)
{
    // Partners are told only while this button is unchecked.
    if (m_checked)
        return;
    for (const QPointer<CBtnPng>& partner : m_partners) {
        if (partner)
            partner->SetHover(state);
    }
}

void CBtnPng::OnMouseHover()
{
    if (!m_hover) {
        // Repaints and tells the partners only on the first notice after entering; later notices
        // just keep the flag.
        update();
        m_hover = true;
        TellPartners(true);
    }
    m_hover = true;
}

void CBtnPng::OnMouseLeave()
{
    // Stopping the timer keeps a pending notice from lighting the button again after the mouse
    // left.
    m_hoverTimer.stop();
    m_hover = false;
    update();
    TellPartners(false);
}

void CBtnPng::paintEvent(QPaintEvent*)
{
    // Other draw modes paint nothing here.
    if (m_drawMode != DrawMode::Owner)
        return;
    if (!m_cacheBuilt)
        BuildCache();
    QPainter p(this);
    p.drawPixmap(0, 0, m_cache[static_cast<std::size_t>(CurrentSlot())]);
}

void CBtnPng::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Only the left button changes the look; the base class still gets every press.
        m_pressed = true;
        update();
    }
    QAbstractButton::mousePressEvent(event);
}

void CBtnPng::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = false;
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CBtnPng::mouseMoveEvent(QMouseEvent* event)
{
    // Restarted by every move, so OnMouseHover runs only once the moves pause.
    m_hoverTimer.start();
    const QPoint point = event->position().toPoint();
    // Hover focus is requested once per new point, not for repeated moves at one spot.
    if (m_hoverFocus && m_lastMousePoint != point) {
        m_lastMousePoint = point;
        SendHoverFocus(this, MouseKeyFlags(*event));
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CBtnPng::leaveEvent(QEvent* event)
{
    OnMouseLeave();
    QAbstractButton::leaveEvent(event);
}
