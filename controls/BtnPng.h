#pragma once
// The button of pictures with soft edges and transparency (the input-source
// sockets, the speaker-role markers of the car diagram, ...). Each state's
// finished picture is composed once, at the first paint, and kept; painting
// only copies the right one. A state without a picture of its own shows the
// picture composed for the state before it (so with the pages' ids the
// disabled looks are the checked pressed picture). A second set of pictures
// stands for the Chinese user interface and is painted while g_bChinese is on.
//
// The hover look starts with the hover notice (a moment after the mouse comes
// to rest inside), not with the first move; WM_HOVER_FOCUS goes to the parent
// on moves when asked for; partners light up as with CBitButton. The check
// state is the page's: a click never toggles it.
#include "controls/CursorRules.h"
#include "controls/ShowCommands.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

// One picture.
class CPngImage {
public:
    virtual ~CPngImage();
    const QImage& Image() const { return m_image; }
    bool IsNull() const { return m_image.isNull(); }

protected:
    QImage m_image;
};

// A picture taken from the artwork by id.
class CPngResourceImage : public CPngImage {
public:
    ~CPngResourceImage() override;
    // Id 0 loads nothing (FALSE). Any other id loads the artwork's picture; an
    // id without artwork gives the registry's visible placeholder.
    bool Load(unsigned id);
    void Free();
    unsigned Id() const { return m_id; }

private:
    unsigned m_id = 0;
};

class CBtnPng : public QAbstractButton {
    Q_OBJECT
public:
    // Picture slots, in the order the cache is composed.
    enum StateSlot : int {
        kNormal, kHover, kPressed, kCheckedNormal, kCheckedHover, kCheckedPressed, kDisabled, kCheckedDisabled,
        kZhNormal, kZhHover, kZhPressed, kZhCheckedNormal, kZhCheckedHover, kZhCheckedPressed,
        kSlotCount
    };

    explicit CBtnPng(QWidget* parent = nullptr);
    ~CBtnPng() override;

    void PreSubclassWindow(unsigned style);

    // Normal, hover, pressed; the button takes the normal picture's size.
    void SetImages(unsigned normal, unsigned hover, unsigned pressed);
    void SetCheckedImages(unsigned normal, unsigned hover, unsigned pressed);
    // Unchecked, checked; the button takes the first picture's size.
    void SetDisabledImages(unsigned unchecked, unsigned checked);
    // Unchecked normal, hover, pressed, checked normal, hover, pressed.
    void SetChineseImages(unsigned normal, unsigned hover, unsigned pressed, unsigned checkedNormal,
                          unsigned checkedHover, unsigned checkedPressed);
    // Rotate/flip applied to each picture before it is drawn: 0 none,
    // 1..3 rotate 90/180/270 clockwise, 4..7 the same then flipped across.
    void SetRotateFlip(int type) { m_rotateFlip = type; }

    void SetCheck(bool checked);
    bool GetCheck() const { return m_checked; }
    void SetHover(bool on);
    void Redraw();
    void EnableHoverFocus(bool on) { m_hoverFocus = on; }
    void SetUserValue(int value) { m_userValue = value; }
    int GetUserValue() const { return m_userValue; }
    void SetPartners(CBtnPng* first, CBtnPng* second);
    virtual void ShowWindow(int showCommand);

    // The slot the state table picks now (language included).
    StateSlot CurrentSlot() const;
    // Id of the picture the slot shows once composed: its own, or that of the
    // slot composed before it; 0 = nothing but the background.
    unsigned PictureIdOf(StateSlot slot) const;
    unsigned CurrentPictureId() const { return PictureIdOf(CurrentSlot()); }
    bool IsCacheBuilt() const { return m_cacheBuilt; }
    bool IsHover() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }
    DrawMode GetDrawMode() const { return m_drawMode; }
    bool HasHandCursor() const { return m_handCursor.has_value(); }
    // The composed picture of a slot (empty before the first paint).
    QPixmap SlotPicture(StateSlot slot) const;

    QSize sizeHint() const override;

protected:
    // The hover notice: the mouse came to rest inside.
    virtual void OnMouseHover();
    void OnMouseLeave();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void LoadSlot(StateSlot slot, unsigned id);
    void TakeSize(const CPngResourceImage* image);
    void BuildCache();
    QImage Oriented(const QImage& image) const;
    void TellPartners(bool state);

    std::array<std::unique_ptr<CPngResourceImage>, kSlotCount> m_images;
    bool m_hover = false;
    bool m_pressed = false;
    bool m_checked = false;
    DrawMode m_drawMode = DrawMode::Owner;
    std::optional<QCursor> m_handCursor;
    bool m_showHandCursor = true;
    std::array<QPixmap, kSlotCount> m_cache;
    std::array<unsigned, kSlotCount> m_cacheSource{};
    bool m_cacheBuilt = false;
    bool m_hasChinese = false;
    int m_height = 0;
    int m_width = 0;
    int m_rotateFlip = 0;
    bool m_hoverFocus = false;
    std::optional<QPoint> m_lastMousePoint;
    int m_userValue = -1;
    std::array<QPointer<CBtnPng>, 2> m_partners;
    QTimer m_hoverTimer;
};
