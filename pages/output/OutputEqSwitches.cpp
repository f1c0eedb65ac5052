// The page-wide EQ switches: bypass of all ten bands, PEQ/GEQ mode and the
// reset. Each asks first. A question runs the box's own event loop, so the
// handlers take the output and its record before asking and act on those;
// what goes through the view's operations on "the current output" is
// dropped when the page shows another output once the box has closed.
#include "pages/output/OutputDlg.h"

#include "controls/BitmapSlider.h"
#include "controls/MessageBox.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "controls/XPButton.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/graph/FStatic.h"
#include "pages/output/OutputLinkGroup.h"
#include "presets/ViewOperations.h"

using namespace outputpage;

bool COutputDlg::AskYesNo(const BilingualName& question)
{
    const bool chinese = g_bChinese.load() != 0;
    const int code = chinese ? CMessageBox::kCodePromptChinese : CMessageBox::kCodePromptEnglish;
    m_bQuestionOpen = true;
    const int answer = TimedMessageBox(this, QString::fromUtf8(chinese ? question.chinese : question.english),
        QString(), MB_YESNO, 0, code);
    m_bQuestionOpen = false;
    // Graph notices that came while the box was open follow the handler.
    for (const auto& [band, lParam] : m_heldGraphNotices)
        PostMessage(this, WM_GRAPH_CHANGED, band, lParam);
    m_heldGraphNotices.clear();
    return answer == IDYES;
}

bool COutputDlg::StillShows(int output, const CKTV_OutData* record) const
{
    return g_nCurOutput == output && m_pOutData == record;
}

void COutputDlg::ToggleAllBypass()
{
    if (m_pOutData == nullptr)
        return;
    const int output = g_nCurOutput;
    CKTV_OutData* record = m_pOutData;
    ClearSelection();

    // Applied first, so the question sees the result; undone on No.
    const bool requested = m_btnAllBypass->GetBitmapSet() != 1;
    record->SetBandsBypass(requested ? 1 : 0);
    if (!requested && record->UpdateAllBypass() != 0) {
        // Every band sits at 0 dB or carries its own bypass: nothing to restore.
        record->SetBandsBypass(1);
        m_bAllBypass = true;
        m_btnAllBypass->SetBitmapSet(1);
        return;
    }
    const bool state = record->UpdateAllBypass() != 0;
    const bool yes = AskYesNo(state ? kAskBypassAllEq : kAskRestoreAllEq);
    const bool shown = StillShows(output, record);
    if (!yes) {
        record->SetBandsBypass(state ? 0 : 1);
        if (shown) {
            m_bAllBypass = !state;
            m_btnAllBypass->SetBitmapSet(state ? 0 : 1);
        }
        return;
    }
    if (shown) {
        for (int b = 0; b < kUsedBands; ++b) {
            const auto i = static_cast<std::size_t>(b);
            const CFilter* band = record->GetBand(b);
            if (!state) {
                m_spinGain[i]->SetPos(band->GetGainCode());
                m_barGain[i]->SetValue(band->GetGainCode());
            }
            SetBandBypassUI(band->IsBypassed(), b);
        }
    }
    LinkAllBypass(output, state);
    if (shown) {
        m_bAllBypass = state;
        m_btnAllBypass->SetBitmapSet(state ? 1 : 0);
        RedrawGraph(-1);
    }
}

void COutputDlg::LinkAllBypass(int output, bool state)
{
    // The group bypass stamps no band: the whole-block sends carry it.
    ForEachOutputOfGroup(output, [this, output, state](int o, CKTV_OutData& record) {
        if (o != output)
            record.SetBandsBypass(state ? 1 : 0);
        if (m_pView != nullptr)
            m_pView->SendOutputBlockMuted(o, 0);
    });
}

void COutputDlg::OnEqModeSwitch()
{
    if (m_pOutData == nullptr)
        return;
    const int output = g_nCurOutput;
    CKTV_OutData* record = m_pOutData;
    const int mode = m_btnEqMode->GetBitmapSet() == 1 ? 0 : 1;
    if (!AskYesNo(mode != 0 ? kAskPeqToGeq : kAskGeqToPeq) || !StillShows(output, record))
        return;
    m_btnEqMode->SetBitmapSet(mode);
    m_nEqMode = mode;
    ShowGeqLayout(mode != 0);
    record->SetEqMode(static_cast<std::uint8_t>(mode));
    UpdateGeqBarColours();
    // Every switch starts from the fixed centres; the view reloads the bands.
    if (m_pView != nullptr)
        m_pView->OnResetOutputEQ();
    RedrawGraph(-1);
}

void COutputDlg::OnResetEq()
{
    if (m_pOutData == nullptr)
        return;
    const int output = g_nCurOutput;
    const CKTV_OutData* record = m_pOutData;
    if (!AskYesNo(kAskResetAllEq) || !StillShows(output, record))
        return;
    if (m_pView != nullptr)
        m_pView->OnResetOutputEQ();
    RedrawGraph(-1);
}
