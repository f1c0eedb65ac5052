#pragma once
// The up-down control paired with every typed numeric edit (its buddy). It
// keeps its own copy of the position and range, steps by one unit, by the
// compressor-ratio rule, to the next point of the frequency table or by one
// shown unit of delay distance, writes the result into the edit and tells
// the page by a sent WM_COMMAND (wParam = the spin's id); a delay spin that
// moved also posts WM_DELAY_STEP (wParam = id, lParam = the step) so linked
// delays can follow. While an arrow is held the page hears of changes at most every
// 400 ms and once on release. Up and Down in the buddy and the wheel over
// either step it too.
#include "controls/SpinStep.h"
#include "controls/WheelNotches.h"

#include <QBasicTimer>
#include <QPointer>
#include <QWidget>

class CNumEdit;

// One load of stored values asks the spins' "Data exception" question at
// most once: while a scope lives, the first value out of range asks, and
// its answer holds for every later one (clamped without a question) until
// the outermost scope ends. UI thread only; scopes nest.
class DataExceptionAnswerScope {
public:
    DataExceptionAnswerScope();
    ~DataExceptionAnswerScope();
    DataExceptionAnswerScope(const DataExceptionAnswerScope&) = delete;
    DataExceptionAnswerScope& operator=(const DataExceptionAnswerScope&) = delete;

private:
    bool m_outermost;
};

class CNumSpin : public QWidget {
    Q_OBJECT
public:
    explicit CNumSpin(QWidget* parent = nullptr);
    ~CNumSpin() override;

    void SetBuddy(CNumEdit* edit);
    CNumEdit* GetBuddy() const { return m_pBuddy; }
    void GetRange32(int& min, int& max) const;
    // Stores the range, hands it to the buddy (which moves to min) and takes
    // the buddy's type as the stepping kind.
    void SetRange(int min, int max);
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    // The buddy's value (typed text applied by the commit rules).
    int GetPos();
    int GetPosCommitted();
    // The position as stored, without reading the buddy.
    int StoredPos() const { return m_nPos; }
    bool IsDirty() const;
    int GetBuddyType() const;
    // Out of range: asks in the program's message box whether the default
    // data should be restored (or takes the answer a live scope holds), then
    // clamps. False when the answer was Yes.
    bool SetPos(int v);
    // What a stored value shows as: itself inside the range, else held to it.
    int HeldToRange(int v) const;
    void SetUserIndex(int index) { m_nUserIndex = index; }
    int GetUserIndex() const { return m_nUserIndex; }
    // The step bar's step: from the buddy's value, clamped, no ratio rule
    // or frequency snap; sends WM_COMMAND even at the end of the range, the
    // delay step only when the value moved.
    void StepBy(int delta);
    void SnapToFrequency();
    // One step of the arrows, keys or wheel (delta +1 up, -1 down).
    void DeltaPos(int delta);

    bool IsPressed() const { return m_held.IsPressed(); }
    int RepeatMs() const { return m_nRepeatMs; }
    // Timer ticks, public so tests drive them without waiting: the 400 ms
    // report tick and the arrows' own auto-repeat.
    void OnReportTimer();
    void OnAutoRepeat();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SendCommand();
    // WM_DELAY_STEP, when the step moved the position away from start.
    void PostDelayStepIfMoved(int start, int delta);
    // Kind 2: the unit step by the buddy's type and its WM_DELAY_STEP.
    void DelayStep(int start, int delta);
    void Wheel(int angleDelta);

    QPointer<CNumEdit> m_pBuddy;
    QObject* m_pBuddyObject = nullptr; // the same object, for the event filter
    int m_nPos = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    int m_nRepeatMs = 400;
    HeldPressReporter m_held;
    int m_nKind = 0;
    int m_nUserIndex = -1;
    int m_nArrow = 0;          // +1 up or -1 down while held
    WheelNotches m_wheel;
    QBasicTimer m_report;      // 400 ms reports while held
    QBasicTimer m_autoRepeat;  // the arrows' own repeat
    bool m_bRepeating = false; // the auto-repeat passed its first delay
};
