// The page's WM_COMMAND dispatch: buttons report their clicks by id, the
// numeric edits their committed values and the spins their steps (an edit
// and its spin share one handler).
#include "pages/output/OutputDlg.h"

#include "platform/CtrlId.h"
#include "platform/MessageIds.h"

#include <QAbstractButton>

#include <array>
#include <utility>
#include <vector>

using namespace outputpage;

namespace {

using Handler = void (COutputDlg::*)();
using BandHandler = void (COutputDlg::*)(int);

// Ids in this table are searched before the band columns, and the first match wins. An edit and
// its spin share one frequency handler.
constexpr std::array<std::pair<int, Handler>, 15> kCommands{{
    {kHpFreqEdit, &COutputDlg::OnHighPassFreqChange},
    {kHpFreqSpin, &COutputDlg::OnHighPassFreqChange},
    {kLpFreqEdit, &COutputDlg::OnLowPassFreqChange},
    {kLpFreqSpin, &COutputDlg::OnLowPassFreqChange},
    {kHpSlope6, &COutputDlg::OnHighPassSlope6dB},
    {kHpSlope12, &COutputDlg::OnHighPassSlope12dB},
    {kLpSlope6, &COutputDlg::OnLowPassSlope6dB},
    {kLpSlope12, &COutputDlg::OnLowPassSlope12dB},
    {kFirstPeak, &COutputDlg::OnFirstBandPeak},
    {kFirstLowShelf, &COutputDlg::OnFirstBandLowShelf},
    {kLastPeak, &COutputDlg::OnLastBandPeak},
    {kLastHighShelf, &COutputDlg::OnLastBandHighShelf},
    {kAllBypass, &COutputDlg::ToggleAllBypass},
    {kEqMode, &COutputDlg::OnEqModeSwitch},
    {kEqReset, &COutputDlg::OnResetEq},
}};

// Band columns: the first id of each row of fifteen.
constexpr std::array<std::pair<int, BandHandler>, 7> kBandCommands{{
    {kBandFreqEdit, &COutputDlg::OnBandFreqChange},
    {kBandFreqSpin, &COutputDlg::OnBandFreqChange},
    {kBandQEdit, &COutputDlg::OnBandQChange},
    {kBandQSpin, &COutputDlg::OnBandQChange},
    {kBandGainEdit, &COutputDlg::OnBandGainChange},
    {kBandGainSpin, &COutputDlg::OnBandGainChange},
    {kBandBypass, &COutputDlg::OnBandBypassChange},
}};

} // namespace

// An id found in neither table is ignored.
void COutputDlg::OnCommand(int id)
{
    for (const auto& [command, handler] : kCommands) {
        if (command == id) {
            (this->*handler)();
            return;
        }
    }
    for (const auto& [first, handler] : kBandCommands) {
        // A band id maps to its column's handler with the band index id - first. For example,
        // kBandQSpin + 3 calls OnBandQChange(3), provided kTemplateBands is greater than 3.
        if (id >= first && id < first + kTemplateBands) {
            (this->*handler)(id - first);
            return;
        }
    }
}

// Every button click is sent synchronously as WM_COMMAND with the button's id, so clicks and the
// template's commands share OnCommand. Frequency edits and spins are not wired here.
void COutputDlg::WireCommandButtons()
{
    std::vector<int> ids{kHpSlope6, kHpSlope12, kLpSlope6, kLpSlope12, kFirstPeak, kFirstLowShelf, kLastPeak,
        kLastHighShelf, kAllBypass, kEqMode, kEqReset};
    // One bypass button per band, with consecutive ids starting at kBandBypass.
    for (int b = 0; b < kTemplateBands; ++b)
        ids.push_back(kBandBypass + b);
    for (const int id : ids) {
        auto* button = qobject_cast<QAbstractButton*>(FindCtrl(this, id));
        connect(button, &QAbstractButton::clicked, this,
            [this, id] { SendMessage(this, WM_COMMAND, static_cast<WPARAM>(id), 0); });
    }
}
