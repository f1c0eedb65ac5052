#pragma once
// The step bar of a delay field: a button that the typed numeric edit
// creates inside itself and shows in place of its text. It draws the edit's
// text over a picture with a left, a middle and a right zone; holding the
// mouse on the left or right zone steps the paired spin down or up every
// 100 ms. Zones light and steps happen only while the edit has the focus.
#include "controls/SpinStep.h"

#include <QBasicTimer>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <array>

class CNumSpin;

class CSpinBtn : public QWidget {
    Q_OBJECT
public:
    explicit CSpinBtn(QWidget* parent = nullptr);
    ~CSpinBtn() override;

    // Pictures for hot zone none, left, middle, right; the bar takes the
    // size of the first.
    void SetBitmaps(int none, int left, int middle, int right);
    void SetTarget(int spinId, CNumSpin* spin);
    // The owning edit gained (true) or lost the focus.
    void SetActive(bool active);
    bool IsActive() const { return m_bActive; }
    // One step by the hot zone: left -1, right +1, else nothing.
    void Step();

    void SetText(const QString& text);
    QString Text() const { return m_text; }
    StepZone Zone() const { return m_nZone; }
    bool IsHeld() const { return m_bHeld; }
    StepBarZones Zones() const { return MakeStepBarZones(width(), height()); }
    int RepeatPeriod() const { return m_nRepeatPeriod; }
    bool IsRepeating() const { return m_repeat.isActive(); }
    // The repeat timer's tick (public so tests step without waiting).
    void OnRepeatTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void SetZone(StepZone zone);

    std::array<int, 4> m_nZoneBitmap{};
    QColor m_crText{255, 255, 255};
    QColor m_crDisabledText{0x9B, 0x9B, 0x9B};
    bool m_bClicked = false;
    bool m_bActive = false;
    bool m_bHeld = false;
    int m_nRepeatPeriod = 100;
    QBasicTimer m_repeat;
    StepZone m_nZone = StepZone::None;
    int m_nTargetId = 0;
    QPointer<CNumSpin> m_pTargetSpin;
    bool m_bTargetSet = false;
    QString m_text;
};
