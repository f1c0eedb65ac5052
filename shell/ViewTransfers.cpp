// Whole presets between the view and the device: the connect reads, reading
// and writing one slot or all of them, and one channel's block sent framed
// by mutes. Each sequence is queued in one hold of the link lock, so the
// worker never sends half of it, and numbered for the progress bar; its
// last packet is flagged, and its answer ends the transfer.
#include "shell/VXT281View.h"

#include "controls/BitButton.h"
#include "controls/GradientProgressCtrl.h"
#include "link/FrameBuilders.h"
#include "link/LinkLock.h"
#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/KTV_Data.h"
#include "shell/DisplayDlg.h"
#include "shell/ViewLayout.h"

#include <array>

namespace {

// What the connect asks for once the version matched, after the slot names.
constexpr std::array<std::uint8_t, 6> kSystemReadList{ITEM_PRESET_NAME, ITEM_CUR_PRESET, ITEM_SETTINGS,
                                                     ITEM_MASTER,      ITEM_OPTIONS,     ITEM_MODE};

struct ChannelBlock {
    int block;
    int channel;
};

// Music channels 0..5, then outputs 0..7: the order of every preset transfer.
constexpr std::array<ChannelBlock, kMusicChannelCount + kOutputCount> kPresetBlocks = [] {
    std::array<ChannelBlock, kMusicChannelCount + kOutputCount> blocks{};
    std::size_t i = 0;
    for (std::size_t ch = 0; ch < kMusicChannelCount; ++ch)
        blocks[i++] = {BLOCK_MUSIC, static_cast<int>(ch)};
    for (std::size_t ch = 0; ch < kOutputCount; ++ch)
        blocks[i++] = {BLOCK_OUTPUT, static_cast<int>(ch)};
    return blocks;
}();

// A channel switched off around its whole block: the switch slot, the block,
// the switch slot back as it was. The record's own switch mark is cleared:
// these packets carry it.
template <class Record, class OnState>
void QueueMutedBlock(CKTVCommand& engine, Record& record, int block, int channel, OnState on)
{
    const auto queueMain = [&] {
        record.SetMainChanged(0);
        if (const auto slot = record.PackMain(true))
            engine.AddSendData(BuildSliceWrite(block, channel, slot->slot));
    };
    record.SetEnabled(0);
    queueMain();
    record.PackToImage();
    engine.AddSendData(BuildBlockWrite(0, block, channel, true, true));
    record.SetEnabled(on);
    queueMain();
}

} // namespace

void CVXT281View::AttachTransferProgress()
{
    // The engine moves the transfer's numbers from the worker; the window's
    // bar takes them as they come (its values are atomics).
    LinkProgress& progress = m_ktvCommand.TransferProgress();
    CGradientProgressCtrl* bar = m_displayDlg->Progress();
    progress.SetObserver([&progress, bar] {
        bar->SetRange(progress.GetLower(), progress.GetUpper());
        bar->SetPos(progress.GetPos());
    });
}

CSendData* CVXT281View::QueueNumbered(std::unique_ptr<CSendData> packet, bool advance)
{
    if (!packet)
        return nullptr;
    packet->SetSeqNo(m_nSendSeq);
    if (advance)
        ++m_nSendSeq;
    CSendData* queued = packet.get();
    m_ktvCommand.AddSendData(std::move(packet));
    return queued;
}

void CVXT281View::QueuePresetBlocks(int slot, BlockTransfer kind, LastBlock last)
{
    const bool read = kind == BlockTransfer::ReadStored || kind == BlockTransfer::Recall;
    for (std::size_t i = 0; i < kPresetBlocks.size(); ++i) {
        const ChannelBlock& b = kPresetBlocks[i];
        std::unique_ptr<CSendData> packet =
            read ? BuildBlockRead(slot, b.block, b.channel, kind == BlockTransfer::Recall, true)
                 : BuildBlockWrite(slot, b.block, b.channel, kind == BlockTransfer::WriteLive, true);
        const bool flagged = i + 1 == kPresetBlocks.size() && last != LastBlock::Plain;
        if (packet && flagged) {
            if (read)
                packet->SetLastOfRead(true);
            else
                packet->SetLastOfWrite(true);
        }
        QueueNumbered(std::move(packet), !flagged || last == LastBlock::EndsAndCounts);
    }
}

void CVXT281View::QueueSystemReads(bool all)
{
    std::lock_guard held(g_csLink);
    if (!all) {
        g_bConnectCheck = 1;
        m_ktvCommand.AddSendData(BuildItemRead(ITEM_CONNECT_CHECK, 0));
        m_ktvCommand.AddSendData(BuildItemRead(ITEM_VERSION, 0));
        return;
    }
    for (int slot = 1; slot <= static_cast<int>(kStoredPresetCount); ++slot)
        QueueNumbered(BuildItemRead(ITEM_PRESET_NAME, slot));
    for (const std::uint8_t item : kSystemReadList)
        QueueNumbered(BuildItemRead(item, 0));
}

void CVXT281View::ResetTransferProgress()
{
    LinkProgress& progress = m_ktvCommand.TransferProgress();
    progress.SetRange(0, m_nSendSeq);
    progress.SetPos(0);
}

void CVXT281View::SetTransferBars(bool mainBarToo)
{
    ResetTransferProgress();
    if (mainBarToo) {
        m_progress->SetRange(0, m_nSendSeq);
        m_progress->SetPos(0);
    }
}

void CVXT281View::MuteForTransfer(bool restore)
{
    {
        DataLockGuard dataLock(g_csData);
        if (restore) {
            g_masterOn = m_savedMasterOn;
        } else {
            m_savedMasterOn = g_masterOn;
            g_masterOn = 0;
        }
    }
    m_ktvCommand.AddSendData(BuildItemWrite(ITEM_MASTER, 0));
}

void CVXT281View::ReadPresetFromDevice(int n, bool)
{
    g_bDeviceOnline = 0;
    if (!IsLinkOpen()) {
        ShowNotConnected();
        return;
    }
    if (n < 0 || n > static_cast<int>(kStoredPresetCount))
        return;
    g_bChangesSent = 0;
    g_curPresetSlot = static_cast<std::uint8_t>(n);
    {
        std::lock_guard held(g_csLink);
        if (n != 0) {
            m_nSendSeq = 0;
            MuteForTransfer(false);
        }
        // Slot 0 asks for the live set's stored data; a slot 1..6 is
        // recalled and answers as live data. Both land in the live image.
        QueuePresetBlocks(n, BlockTransfer::Recall, LastBlock::EndsHere);
        ResetTransferProgress();
        g_bTransferBusy = 1;
        if (n != 0) {
            // The caller put the slot's name into the live image.
            QueueNumbered(BuildItemWrite(ITEM_PRESET_NAME, 0), false);
            MuteForTransfer(true);
        }
    }
    // The live set at connect keeps the whole view disabled until it is in.
    m_displayDlg->ShowProgress(n != 0);
    g_bChangesSent = 0;
}

void CVXT281View::ReadAllPresetsFromDevice()
{
    if (!IsLinkOpen()) {
        ShowNotConnected();
        return;
    }
    if (!ChooseAllPresetsFile())
        return;
    {
        std::lock_guard held(g_csLink);
        m_nSendSeq = 0;
        for (int slot = 1; slot <= static_cast<int>(kStoredPresetCount); ++slot)
            QueuePresetBlocks(slot, BlockTransfer::ReadStored,
                              slot == static_cast<int>(kStoredPresetCount) ? LastBlock::EndsHere : LastBlock::Plain);
        SetTransferBars(true);
        g_bTransferBusy = 1;
    }
    m_displayDlg->ShowProgress(true);
}

void CVXT281View::WritePresetToDevice(int n, bool pack)
{
    if (!IsLinkOpen()) {
        // The live set goes out after resets and lock changes: no word then.
        if (n != 0)
            ShowNotConnected();
        return;
    }
    if (n < 0 || n > static_cast<int>(kStoredPresetCount))
        return;
    {
        std::lock_guard held(g_csLink);
        m_nSendSeq = 0;
        if (pack)
            m_pKTVData->PackToImage();
        else
            MuteForTransfer(false);
        g_curPresetSlot = static_cast<std::uint8_t>(n);
        QueueNumbered(BuildItemWrite(ITEM_PRESET_NAME, n));
        if (pack) {
            QueueNumbered(BuildItemWrite(ITEM_PRESET_NAME, 0));
            QueueNumbered(BuildItemWrite(ITEM_CUR_PRESET, 0));
        }
        QueuePresetBlocks(n, BlockTransfer::WriteLive, LastBlock::EndsHere);
        if (!pack)
            MuteForTransfer(true);
        g_bChangesSent = 0;
        SetTransferBars(true);
        g_bTransferBusy = 1;
    }
    m_displayDlg->ShowProgress(true);
    BitButton(viewform::kLock)->SetCheck(g_bLockOn.load() != 0);
}

void CVXT281View::WriteAllPresetsToDevice()
{
    if (!IsLinkOpen())
        return;
    {
        std::lock_guard held(g_csLink);
        m_nSendSeq = 0;
        MuteForTransfer(false);
        const std::uint8_t masterOn = m_savedMasterOn;
        m_ktvCommand.AddSendData(BuildItemWrite(ITEM_OPTIONS, 0));
        QueuePresetBlocks(0, BlockTransfer::WriteLive, LastBlock::Plain);
        for (int slot = 1; slot <= static_cast<int>(kStoredPresetCount); ++slot) {
            QueueNumbered(BuildItemWrite(ITEM_PRESET_NAME, slot));
            QueuePresetBlocks(slot, BlockTransfer::WriteFromSlot,
                              slot == static_cast<int>(kStoredPresetCount) ? LastBlock::EndsAndCounts : LastBlock::Plain);
        }
        {
            DataLockGuard dataLock(g_csData);
            g_masterOn = masterOn;
        }
        m_ktvCommand.AddSendData(BuildItemWrite(ITEM_SETTINGS, 0));
        m_ktvCommand.AddSendData(BuildItemWrite(ITEM_MASTER, 0));
        g_bChangesSent = 0;
        SetTransferBars(true);
        g_bTransferBusy = 1;
    }
    m_displayDlg->ShowProgress(true);
}

void CVXT281View::SendMusicBlockMuted(int channel, int)
{
    if (!IsLinkOpen())
        return;
    CMusic_InData* record = m_pKTVData->GetMusicInData(channel);
    if (record == nullptr)
        return;
    std::lock_guard held(g_csLink);
    MuteForTransfer(false);
    QueueMutedBlock(m_ktvCommand, *record, BLOCK_MUSIC, channel, record->GetEnabled());
    MuteForTransfer(true);
}

void CVXT281View::SendOutputBlockMuted(int output, int)
{
    if (!IsLinkOpen())
        return;
    CKTV_OutData* record = m_pKTVData->GetOutData(output);
    if (record == nullptr)
        return;
    std::lock_guard held(g_csLink);
    QueueMutedBlock(m_ktvCommand, *record, BLOCK_OUTPUT, output, record->IsEnabled());
}
