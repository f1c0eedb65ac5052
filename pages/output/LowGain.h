#pragma once
// The low-gain panel: one fader, field and pair of step buttons that set
// the level of outputs 4 and 5 together. It stands on the output page in
// place of the master-level controls while the page's swap button shows it.
// It keeps no level of its own: the page fills it.
#include "platform/Messages.h"

#include <QWidget>

class CBitButton;
class CBitmapSlider;
class CKTV_OutData;
class CNumEdit;
class CNumSpin;
class COutputDlg;

class CLOWGAIN : public QWidget, public MessageHandler {
    Q_OBJECT
public:
    static constexpr int kEditId = 2851;
    static constexpr int kDownId = 2852;
    static constexpr int kUpId = 2853;
    static constexpr int kFaderId = 2854;
    static constexpr int kSpinId = 2856;
    static constexpr int kMaxLevel = 600;

    explicit CLOWGAIN(COutputDlg* page);
    ~CLOWGAIN() override;

    // Spin and fader show `level` (the page's sync and reload).
    void ShowLevel(int level);

    void OnLevelChanged();
    void OnLevelUp();
    void OnLevelDown();
    LRESULT OnFaderTrack(WPARAM id);
    LRESULT OnFaderChanged(WPARAM id);

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override;

    CNumSpin* LevelSpin() const { return m_levelSpin; }
    CBitmapSlider* LevelFader() const { return m_levelFader; }
    CNumEdit* LevelEdit() const { return m_levelEdit; }
    CBitButton* DownButton() const { return m_btnDown; }
    CBitButton* UpButton() const { return m_btnUp; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();
    // Outputs 4 and 5 take `level`; `fromFader` says which control moved.
    void ApplyLevel(int level, bool fromFader);

    COutputDlg* m_pPage;
    CNumSpin* m_levelSpin = nullptr;
    CBitmapSlider* m_levelFader = nullptr;
    CNumEdit* m_levelEdit = nullptr;
    CBitButton* m_btnDown = nullptr;
    CBitButton* m_btnUp = nullptr;
    CKTV_OutData* m_pOutput = nullptr;
    int m_nLevel = 0;
};
