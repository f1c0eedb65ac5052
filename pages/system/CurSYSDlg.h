#pragma once
// The system page: for each output CH1..CH8 its limiter (threshold, attack,
// release) and compressor (threshold, ratio, attack, release) with the
// output's limiter curve, and the noise gate of the first input channel. A
// modal dialog built for one showing: every change goes at once into the
// records through their setters, which copy it to the output's link group
// and mark it for the change scan, so the device follows while the page is
// open. Nothing is undone on closing; only the close box closes it.
//
// UI thread only. Never run it while holding the link or data lock.
#include "pages/system/SystemLayout.h"
#include "platform/Dialog.h"
#include "platform/PreTranslate.h"

#include <array>

class CKTV_Data;
class CNumEdit;
class CNumSpin;
class COM_EXT_LIMStatic;
class QComboBox;

class CCurSYSDlg : public CDialog, public MessageHandler, public PreTranslateWindow {
    Q_OBJECT
public:
    explicit CCurSYSDlg(QWidget* parent = nullptr);
    ~CCurSYSDlg() override;

    // The root record, set by the opener before the run; not owned.
    CKTV_Data* m_pData = nullptr;

    // Change handlers (one per value kind, by channel), public so tests
    // reach them as a committed edit would.
    void OnLimiterThresholdChanged(int c);
    void OnLimiterAttackChanged(int c);
    void OnLimiterReleaseChanged(int c);
    void OnCompThresholdChanged(int c);
    void OnCompRatioChanged(int c);
    void OnCompAttackChanged(int c);
    void OnCompReleaseChanged(int c);
    void OnNoiseGateChanged();
    void OnNoiseGateSourceChange();

    // Enter and Esc only commit the focused edit; the close box closes.
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(QWidget* target, QEvent* event) override;

    CNumSpin* Spin(systempage::Value value, int c) const;
    COM_EXT_LIMStatic* Graph(int c) const { return m_graph[static_cast<std::size_t>(c)]; }

protected:
    void OnInitDialog() override;
    bool event(QEvent* event) override;

private:
    void BuildControls();
    void SetCaption();
    void InitChannelControls();
    void LoadFromRecords();
    // Sets a spin from a stored value. Out of range: the first one of this
    // opening asks the spin's question; later ones are shown clamped.
    void LoadSpin(CNumSpin* spin, int value);
    // The setters copied a value to the link group: show it there.
    void SyncLinked(int c, systempage::Value value);
    void Dispatch(int id);

    std::array<std::array<CNumSpin*, systempage::kPairs.size()>, systempage::kChannels> m_spin{};
    std::array<std::array<CNumEdit*, systempage::kPairs.size()>, systempage::kChannels> m_edit{};
    std::array<COM_EXT_LIMStatic*, systempage::kChannels> m_graph{};
    CNumEdit* m_editGate = nullptr;
    CNumSpin* m_spinGate = nullptr;
    QComboBox* m_listSource = nullptr;
    bool m_bAskedRange = false;
};
