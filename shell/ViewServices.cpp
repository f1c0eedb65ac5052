// The services the pages ask of the view: system items, master and settings
// marks, speaker roles, the slot names, channel copies and the left/right
// link pairs, and the EQ resets. Bulk edits of channels go out framed by a
// muted master output, each in one hold of the link lock.
#include "shell/VXT281View.h"

#include "link/FrameBuilders.h"
#include "link/LinkControl.h"
#include "link/LinkLock.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/KTV_Data.h"
#include "model/SpeakerRoles.h"
#include "model/Tables.h"
#include "pages/input/InPutDlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/graph/FStatic.h"
#include "shell/DisplayDlg.h"

#include <array>

namespace {

// Flat EQ after a reset: the output's 31 bands, and the music channel's
// (its own first fifteen, then the same third octaves).
constexpr std::array<int, 31> kMusicResetFreqs = [] {
    // Starts from the 31 third-octave frequencies, then overwrites the leading entries with the
    // fifteen-band table, so entries 0 to 14 come from that table and 15 to 30 stay third octaves.
    std::array<int, 31> all = g_bandFreqs31;
    for (std::size_t i = 0; i < g_fifteenBandFreqs.size(); ++i)
        all[i] = g_fifteenBandFreqs[i];
    return all;
}();

template <class Record>
void ResetBandsFlat(Record& record, const std::array<int, 31>& freqs)
{
    // The worker packs bands under the data lock while it scans.
    DataLockGuard dataLock(g_csData);
    // Bands the record does not have, where GetBand returns null, are left untouched.
    for (std::size_t band = 0; band < freqs.size(); ++band)
        if (CFilter* filter = record.GetBand(static_cast<int>(band)))
            filter->ResetFlat(freqs[band]);
}

std::unique_ptr<CSendData> LiveBlock(int block, int channel)
{
    return BuildBlockWrite(0, block, channel, true, true);
}

} // namespace

void CVXT281View::SendSystemItem(int item, int arg)
{
    if (!IsLinkOpen())
        return;
    std::unique_ptr<CSendData> packet = BuildItemWrite(item, arg);
    if (!packet)
        return;
    // Only the factory reset waits for the device to restart, and only it switches the display
    // dialog into its reset mode below.
    const bool factoryReset = item == ITEM_FACTORY_RESET;
    // The device restarts after this one; its answer is awaited apart.
    packet->SetAwaitRestart(factoryReset);
    {
        std::lock_guard held(g_csLink);
        m_ktvCommand.AddSendData(std::move(packet));
    }
    if (factoryReset) {
        // The busy flag and the reset-mode progress dialog are set only after the packet has been
        // queued.
        g_bTransferBusy = 1;
        m_displayDlg->SetFactoryResetMode();
        m_displayDlg->ShowProgress(false);
    }
}

void CVXT281View::SetMasterPending(bool pending)
{
    g_bSendMaster = pending && IsLinkOpen() ? 1 : 0;
}

void CVXT281View::SetSettingsPending(bool pending)
{
    g_bSendSettings = pending && IsLinkOpen() ? 1 : 0;
}

void CVXT281View::PostViewMessage(unsigned msg)
{
    PostMessage(this, msg);
}

void CVXT281View::SendAuxMode()
{
    // While ShowFileBeforeSending has the hold set, the request is only noted; ReleaseHeldAuxMode
    // sends it after the file's set has been queued.
    if (m_bHoldAuxMode) {
        m_bAuxModeHeld = true;
        return;
    }
    // The worker takes packets off the same queue.
    std::lock_guard held(g_csLink);
    m_ktvCommand.AddSendData(BuildItemWrite(ITEM_AUX_MODE, 0));
}

void CVXT281View::SendOutputRoles(int output, int mode)
{
    std::lock_guard held(g_csLink);
    std::array<CKTV_OutData*, kOutputCount> crossovers{};
    // Mode 0 changes just this output's role in its record, and it does so even with the link
    // closed. Any other mode sends the crossovers of every output as they already stand.
    if (mode == 0) {
        CKTV_OutData* record = m_pKTVData->GetOutData(output);
        if (record == nullptr)
            return;
        record->SetRole(OutputRole(output));
        crossovers[0] = record;
    } else {
        for (std::size_t o = 0; o < kOutputCount; ++o)
            crossovers[o] = m_pKTVData->GetOutData(static_cast<int>(o));
    }
    if (!IsLinkOpen())
        return;
    // Every write goes between MuteForTransfer(false) and MuteForTransfer(true), all while the
    // link lock is held, so the worker cannot interleave its own packets.
    MuteForTransfer(false);
    m_ktvCommand.AddSendData(BuildItemWrite(ITEM_OPTIONS, 0));
    for (CKTV_OutData* record : crossovers) {
        if (record == nullptr)
            continue;
        const SliceWriteRequest slot = record->SendXoverFromBandFreq();
        m_ktvCommand.AddSendData(BuildSliceWrite(BLOCK_OUTPUT, slot.channel, slot.slot));
    }
    MuteForTransfer(true);
}

void CVXT281View::WriteSlotName(int n)
{
    if (!IsLinkOpen())
        return;
    std::lock_guard held(g_csLink);
    m_ktvCommand.AddSendData(BuildItemWrite(ITEM_PRESET_NAME, n));
    // Naming a slot sets the current slot back to 0, and the device is told the same thing
    // straight after the name is written.
    g_curPresetSlot = 0;
    m_ktvCommand.AddSendData(BuildItemWrite(ITEM_CUR_PRESET, 0));
}

void CVXT281View::RefreshInputPage()
{
    if (m_inPutDlg != nullptr && m_inPutDlg->isVisible())
        m_inPutDlg->UpdateInputSourceButton();
}

void CVXT281View::RefreshOutputPage()
{
    // Clears every output link: the link table, the left/right flag and the link button. The graph
    // then redraws.
    m_outputDlg->HideLinkedMarks(g_nCurOutput);
    m_pKTVData->InitLinkTable();
    g_bLinkLR = 0;
    m_outputDlg->UncheckLinkButton();
    if (auto* graph = qobject_cast<CFStatic*>(m_outputDlg->Graph()))
        graph->Redraw(-1);
}

// ---- copies ------------------------------------------------------------------------

void CVXT281View::CopyOutputRecord(int from, int to)
{
    // Takes no lock of its own and sends without the mute frame; ApplyLinkPairs calls it while
    // holding the link lock and inside its mute frame.
    CKTV_OutData* source = m_pKTVData->GetOutData(from);
    CKTV_OutData* target = m_pKTVData->GetOutData(to);
    if (source == nullptr || target == nullptr)
        return;
    target->CopySoundFrom(*source);
    if (!IsLinkOpen())
        return;
    target->PackToImage();
    m_ktvCommand.AddSendData(LiveBlock(BLOCK_OUTPUT, to));
}

void CVXT281View::CopyOutputChannel(int from, int to)
{
    CKTV_OutData* source = m_pKTVData->GetOutData(from);
    CKTV_OutData* target = m_pKTVData->GetOutData(to);
    // Pasting a channel onto itself does nothing.
    if (source == nullptr || target == nullptr || source == target)
        return;
    target->CopySoundFrom(*source);
    if (IsTweeterRole(OutputRole(to))) {
        // A tweeter never plays below 1 kHz, whatever it was pasted from.
        XoverRecord xover{};
        target->PackXoverTo(xover);
        // The data lock is taken only when FixTweeterCrossover reports that it changed the
        // crossover, because the worker reads these bands under that lock.
        if (FixTweeterCrossover(xover)) {
            DataLockGuard dataLock(g_csData);
            target->UnpackXover(xover);
        }
    }
    if (!IsLinkOpen())
        return;
    std::lock_guard held(g_csLink);
    MuteForTransfer(false);
    target->PackToImage();
    m_ktvCommand.AddSendData(LiveBlock(BLOCK_OUTPUT, to));
    MuteForTransfer(true);
}

int CVXT281View::ApplyLinkPairs(int direction)
{
    std::lock_guard held(g_csLink);
    const bool linked = IsLinkOpen();
    if (linked)
        MuteForTransfer(false);
    int currentWasTarget = 0;
    // Direction 0 copies each used pair from first to second, and any other direction copies
    // second to first. For example, pair {2,3} with direction 0 copies 2 onto 3 and returns 1 if
    // the current output is 3 or its neighbour 2.
    for (const RolePair& pair : g_linkPairs) {
        if (pair.used == 0)
            continue;
        const int source = direction == 0 ? pair.first : pair.second;
        const int target = direction == 0 ? pair.second : pair.first;
        if (target < 0 || target >= static_cast<int>(kOutputCount))
            continue;
        // Records the target as a member of the source's link group, which ResetOutputEQ later
        // uses to find partners.
        g_linkGroup[static_cast<std::size_t>(target)] = source;
        CopyOutputRecord(source, target);
        const int neighbour = direction == 0 ? target - 1 : target + 1;
        if (g_nCurOutput == target || g_nCurOutput == neighbour)
            currentWasTarget = 1;
    }
    if (linked)
        MuteForTransfer(true);
    return currentWasTarget;
}

// ---- EQ resets ------------------------------------------------------------------------

void CVXT281View::OnResetOutputEQ()
{
    ResetOutputEQ();
}

void CVXT281View::ResetOutputEQ()
{
    const int current = g_nCurOutput;
    if (current < 0 || current >= static_cast<int>(kOutputCount))
        return;
    {
        std::lock_guard held(g_csLink);
        const bool linked = IsLinkOpen();
        if (linked)
            MuteForTransfer(false);
        ResetOutputChannelEQ(current);
        // Every other output sharing the current output's group value gets the same flat reset.
        const int group = g_linkGroup[static_cast<std::size_t>(current)].load();
        for (int output = 0; output < static_cast<int>(kOutputCount); ++output)
            if (output != current && g_linkGroup[static_cast<std::size_t>(output)].load() == group)
                ResetOutputChannelEQ(output);
        if (linked)
            MuteForTransfer(true);
    }
    m_outputDlg->LoadBands();
}

void CVXT281View::ResetOutputChannelEQ(int output)
{
    CKTV_OutData* record = m_pKTVData->GetOutData(output);
    if (record == nullptr)
        return;
    // The view's current output ends up as the last record reset.
    m_pCurOutput = record;
    ResetBandsFlat(*record, g_bandFreqs31);
    // With the link closed the reset stays in the model only; nothing is packed into the image.
    if (!IsLinkOpen())
        return;
    record->PackToImage();
    std::lock_guard held(g_csLink);
    m_ktvCommand.AddSendData(LiveBlock(BLOCK_OUTPUT, output));
}

void CVXT281View::ResetInputEQ(int channel)
{
    CMusic_InData* record = m_pKTVData->GetMusicInData(channel);
    if (record == nullptr)
        return;
    {
        std::lock_guard held(g_csLink);
        m_pCurMusic = record;
        // Music channels are reset to the mixed frequency list built in kMusicResetFreqs, not to
        // the plain 31 bands.
        ResetBandsFlat(*record, kMusicResetFreqs);
        if (IsLinkOpen()) {
            MuteForTransfer(false);
            record->PackToImage();
            m_ktvCommand.AddSendData(LiveBlock(BLOCK_MUSIC, channel));
            MuteForTransfer(true);
        }
    }
    // The input page reloads after the link lock has been released.
    InputPageBuilt().LoadFromRecord();
}
