#include "link/KTVCommand.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "link/KTVFrame.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/DeviceBlocks.h"
#include "platform/MessageIds.h"

std::array<std::uint8_t, kDeviceVersionSize> g_deviceVersion{};
CKTVCommand* g_pKTVCommand = nullptr;

namespace {

// Status texts of the firmware update, in the language chosen at the moment of use.
struct StatusText {
    std::string_view english;
    std::string_view chinese;
};
constexpr StatusText kUpdateBegins{"Firmware update begins Do not interrupt", "固件更新开始 请勿中断"};
constexpr StatusText kProgramming{"Programming Do not interrupt", "数据传输中 请勿中断"};
constexpr StatusText kUpdateDone{"Update successfully", "更新完成"};

std::string Pick(const StatusText& text)
{
    return std::string(g_bChinese.load() != 0 ? text.chinese : text.english);
}

// Item sizes as the device sends them.
constexpr std::size_t kSettingsReplyLen = 11; // the 8 settings bytes and the first three master bytes
constexpr std::size_t kNameCharsKept = 13;    // name characters 1..13 are kept when printable
constexpr std::size_t kNameCharsWritten = 15; // characters 14 and 15 become 0; byte 16 is left

// WM_DEVICE_VERSION carries this in wParam; WM_UPDATE_FINISHED this in lParam.
constexpr std::uintptr_t kVersionNoticeW = 70;
constexpr std::intptr_t kUpdateFinishedL = 57;

// The settings item written: CMD_WRITE to the system block with ITEM_SETTINGS.
bool IsSettingsWrite(std::span<const std::uint8_t> frame)
{
    return frame.size() > KTVFrame::kChannelOffset && frame[KTVFrame::kCmdOffset] == CMD_WRITE
        && frame[KTVFrame::kBlockOffset] == BLOCK_SYSTEM && frame[KTVFrame::kChannelOffset] == ITEM_SETTINGS;
}

// Copies at most the bytes the reply carries into a fixed-size destination
// and zeroes the rest, so a short reply never leaves stale bytes behind.
void CopyFixed(std::span<std::uint8_t> dest, std::span<const std::uint8_t> data)
{
    const std::size_t n = std::min(dest.size(), data.size());
    std::copy_n(data.begin(), n, dest.begin());
    std::fill(dest.begin() + static_cast<std::ptrdiff_t>(n), dest.end(), std::uint8_t{0});
}

// Copies at most the destination's size; the rest of the destination keeps its bytes.
void CopyUpTo(std::span<std::uint8_t> dest, std::span<const std::uint8_t> data)
{
    std::copy_n(data.begin(), std::min(dest.size(), data.size()), dest.begin());
}

} // namespace

// ---------------------------------------------------------------------------
// LinkProgress

void LinkProgress::SetRange(int lower, int upper)
{
    std::lock_guard guard(m_lock);
    m_nLower = lower;
    m_nUpper = upper;
    Changed();
}

int LinkProgress::GetLower() const
{
    std::lock_guard guard(m_lock);
    return m_nLower;
}

int LinkProgress::GetUpper() const
{
    std::lock_guard guard(m_lock);
    return m_nUpper;
}

void LinkProgress::SetPos(int pos)
{
    std::lock_guard guard(m_lock);
    m_nPos = pos;
    Changed();
}

int LinkProgress::GetPos() const
{
    std::lock_guard guard(m_lock);
    return m_nPos;
}

void LinkProgress::SetText(std::string text)
{
    std::lock_guard guard(m_lock);
    m_text = std::move(text);
    Changed();
}

std::string LinkProgress::GetText() const
{
    std::lock_guard guard(m_lock);
    return m_text;
}

void LinkProgress::SetObserver(Observer observer)
{
    // Taking the lock waits for a running call-out to end.
    std::lock_guard guard(m_lock);
    m_observer = std::move(observer);
}

void LinkProgress::Changed()
{
    // Runs with the lock held, so SetObserver({}) cannot overtake a call-out.
    if (m_observer)
        m_observer();
}

// ---------------------------------------------------------------------------
// Queue

void CKTVCommand::AddSendData(std::unique_ptr<CSendData> packet)
{
    const bool settings = packet && IsSettingsWrite(packet->GetData());
    const CSendDataQueue::PacketId id = m_sendQueue.Add(std::move(packet));
    if (settings)
        m_latestSettingsWrite = id;
}

void CKTVCommand::RemoveHead()
{
    if (m_sendQueue.RemoveHead())
        g_commFlags.fill(0);
}

void CKTVCommand::RemoveHeadIf(CSendDataQueue::PacketId headId)
{
    if (m_sendQueue.RemoveHeadIf(headId))
        g_commFlags.fill(0);
}

void CKTVCommand::ClearSendQueue()
{
    m_sendQueue.RemoveAll();
    // A mode write that left the queue unanswered will never be answered:
    // the version window must not go on refusing every later toggle.
    g_bModeSent = 0;
    ResetReceiver();
}

void CKTVCommand::ResetReceiver()
{
    m_receiver.Reset();
}

void CKTVCommand::RewindHead()
{
    if (CSendData* head = m_sendQueue.GetHead())
        head->ResetSendPos();
}

CSendDataQueue::PacketId CKTVCommand::MarkHeadSent()
{
    m_sentId = m_sendQueue.GetHeadId();
    return m_sentId;
}

void CKTVCommand::Notify(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) const
{
    PostMessage(m_pOwner.load(), msg, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Receive

bool CKTVCommand::OnUsbReport(std::span<std::uint8_t> report)
{
    if (report.empty())
        return true;
    const std::size_t n = std::min(report.size(), kHidReportSize);
    const auto data = report.subspan(1, n - 1);
    // The engine keeps no pointer into the caller's buffer: copy, then clear.
    std::array<std::uint8_t, kHidReportDataSize> stage{};
    std::copy(data.begin(), data.end(), stage.begin());
    std::fill(data.begin(), data.end(), std::uint8_t{0});
    return AssembleFrame(std::span<const std::uint8_t>(stage).first(data.size()));
}

bool CKTVCommand::OnNetData(std::span<std::uint8_t> bytes)
{
    const bool done = AssembleFrame(bytes);
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    return done;
}

bool CKTVCommand::OnSerialByte(std::uint8_t byte)
{
    const std::array<std::uint8_t, 1> one{byte};
    return AssembleFrame(one);
}

bool CKTVCommand::AssembleFrame(std::span<const std::uint8_t> chunk)
{
    if (m_receiver.Feed(chunk) != CReplyParser::Status::Complete)
        return false;
    g_commFlags[1] = 1;
    return CmdCallback();
}

bool CKTVCommand::CmdCallback()
{
    if (!m_receiver.CheckFrame()) {
        m_receiver.Reset();
        g_bRxError = 1;
        return false;
    }
    m_nReplyKind = m_receiver.Kind();
    m_nReplyPreset = m_receiver.Preset();
    m_nReplyBlock = m_receiver.Block();
    m_nReplyChannel = m_receiver.Channel();
    m_nReplySub = m_receiver.Sub();
    const auto data = m_receiver.Data();
    m_nDataLen = std::min(data.size(), m_replyData.size());
    std::copy_n(data.begin(), m_nDataLen, m_replyData.begin());
    // Every reply that passed the checks leaves the receiver hunting again.
    m_receiver.Reset();

    // The packet this reply answers: the one on the wire, which the window
    // may have dropped from the queue while the reply was awaited. Progress
    // callbacks run before the reply is acted on and may empty or refill the
    // queue too; only this packet, and only while it is still the head, may
    // be removed or flagged by what follows.
    const CSendDataQueue::PacketId headId =
        m_sentId != CSendDataQueue::kNoPacket ? m_sentId : m_sendQueue.GetHeadId();
    const bool answered =
        m_nReplyKind == REPLY_ACK || (m_nReplyKind == REPLY_DATA && DataReplyRemovesHead());
    UpDataPGRange(headId, answered);

    switch (m_nReplyKind) {
    case REPLY_ACK:
        g_bModeSent = 0;
        RestartNotice(headId, true);
        RemoveHeadIf(headId);
        return true;
    case REPLY_RESEND:
        if (m_sendQueue.GetHeadId() == headId)
            RewindHead();
        RestartNotice(headId, false);
        if (m_sendQueue.GetHeadId() == headId) {
            if (CSendData* head = m_sendQueue.GetHead())
                head->SetResend(true);
        }
        return false;
    case REPLY_DATA:
        return HandleDataReply(headId);
    default:
        // A reply we do not know answers nothing: the transaction is over and
        // the head stays, so the next pass sends it again. The send already
        // counted against the transport's limit; counting it here too would
        // give the link up after one stray reply without that resend.
        return true;
    }
}

void CKTVCommand::RestartNotice(CSendDataQueue::PacketId headId, bool acknowledged)
{
    if (headId == CSendDataQueue::kNoPacket || m_sendQueue.GetHeadId() != headId)
        return;
    const CSendData* head = m_sendQueue.GetHead();
    if (!head || !head->IsAwaitRestart())
        return;
    // An acknowledgement removes the packet in the step after this one.
    if (!acknowledged)
        RemoveHeadIf(headId);
    Notify(WM_RESET_NET_DEFAULTS, 0, acknowledged ? 1 : 0);
}

bool CKTVCommand::DataReplyRemovesHead() const
{
    if (g_bConnectCheck.load() != 0)
        return m_nReplyBlock == BLOCK_SYSTEM && m_nReplyChannel == ITEM_CONNECT_CHECK && m_nDataLen == 1
            && ReplyData()[0] == 0;
    if (m_nDataLen == 0)
        return false;
    return m_nReplyBlock == BLOCK_SYSTEM || FindDeviceBlock(m_nReplyBlock) != nullptr;
}

bool CKTVCommand::HandleDataReply(CSendDataQueue::PacketId headId)
{
    if (g_bConnectCheck.load() != 0) {
        if (!DataReplyRemovesHead())
            return false; // refused: the transaction waits for the check reply
        RemoveHeadIf(headId);
        g_bConnectCheck = 0;
        return true;
    }
    if (m_nDataLen == 0) {
        // The device has no data for us: its firmware needs an update.
        g_bNeedsUpdate = 1;
        Notify(WM_DEVICE_NEEDS_UPDATE, 0, 0);
        return true;
    }
    if (m_nReplyBlock == BLOCK_SYSTEM) {
        StoreSystemItem(headId);
    } else if (const DeviceBlock* block = FindDeviceBlock(m_nReplyBlock)) {
        if (block->storedFromReply)
            StoreBlock(*block);
    } else {
        return true; // not a block we know: nothing stored, the head stays
    }
    RemoveHeadIf(headId);
    return true;
}

void CKTVCommand::StoreBlock(const DeviceBlock& block)
{
    // A channel the device does not have would land far outside the image.
    if (!block.HasChannel(m_nReplyChannel))
        return;
    const bool storedData = m_nReplySub == SLOT_DATA_FLAG && IsStoredSlot(m_nReplyPreset);
    {
        DataLockGuard guard(g_csData);
        PresetImage& image =
            storedData ? g_storedPresets[static_cast<std::size_t>(m_nReplyPreset - 1)] : g_paramImage;
        const auto channel = static_cast<std::size_t>(m_nReplyChannel);
        CopyUpTo(ImageBytes(image, block.ImageOffset(channel), block.dataLen), ReplyData());
    }
    if (block.code != BLOCK_OUTPUT || m_nReplyChannel != static_cast<int>(block.channels) - 1)
        return;
    // The last output block ends a preset read.
    if (m_nReplySub == SLOT_DATA_FLAG) {
        if (m_nReplyPreset == static_cast<int>(kStoredPresetCount))
            Notify(WM_ALL_PRESETS_RECEIVED, kStoredPresetCount, 0);
        else if (m_nReplyPreset == 0)
            Notify(WM_PRESET_DATA_READ, 0, 0);
    } else {
        Notify(WM_PRESET_DATA_READ, static_cast<std::uintptr_t>(m_nReplyPreset), 0);
    }
}

void CKTVCommand::StoreSystemItem(CSendDataQueue::PacketId headId)
{
    const std::span<const std::uint8_t> data = ReplyData();
    const auto sys = std::span<std::uint8_t>(g_sysParams);

    switch (m_nReplyChannel) {
    case ITEM_PRESET_NAME: {
        if (m_nReplyPreset != 0 && !IsStoredSlot(m_nReplyPreset))
            return;
        DataLockGuard guard(g_csData);
        PresetImage& image =
            m_nReplyPreset == 0 ? g_paramImage : g_storedPresets[static_cast<std::size_t>(m_nReplyPreset - 1)];
        for (std::size_t i = 0; i < kNameCharsWritten; ++i) {
            // Bytes the reply does not carry count as 0.
            const std::uint8_t c = i < data.size() ? data[i] : 0;
            image[kNameOffset + i] = (i < kNameCharsKept && c >= 0x20 && c <= 0x7F) ? c : 0;
        }
        return;
    }
    case ITEM_SETTINGS: {
        DataLockGuard guard(g_csData);
        CopyFixed(sys.subspan(kSysSettingsOffset, kSettingsReplyLen), data);
        return;
    }
    case ITEM_STATUS: {
        const std::size_t n = std::min(data.size(), kDeviceStatusSize);
        for (std::size_t i = 0; i < n; ++i)
            g_deviceStatus[i] = data[i];
        // The poll's number tells the view whether the device answered it
        // before or after it took the latest settings write.
        static_assert(sizeof(std::uintptr_t) >= sizeof(CSendDataQueue::PacketId));
        Notify(WM_INPUT_SOURCE_REPORT, headId, static_cast<std::intptr_t>(m_nDataLen));
        return;
    }
    case ITEM_VERSION: {
        {
            DataLockGuard guard(g_csData);
            CopyFixed(std::span<std::uint8_t>(g_deviceVersion), data.first(std::min(data.size(), kDeviceVersionTextLen)));
        }
        Notify(WM_DEVICE_VERSION, kVersionNoticeW, 0);
        return;
    }
    case ITEM_MASTER: {
        DataLockGuard guard(g_csData);
        CopyFixed(sys.subspan(kSysMasterOffset, kSysItemSize), data);
        sys[SYS_MASTER_BYTE11_COPY] = sys[SYS_MASTER_BYTE11];
        return;
    }
    case ITEM_OPTIONS: {
        {
            DataLockGuard guard(g_csData);
            CopyFixed(sys.subspan(kSysOptionsOffset, kSysItemSize), data);
            // The device has no speakers on outputs 6 and 7.
            sys[kSysOptionsOffset + 6] = 0;
            sys[kSysOptionsOffset + 7] = 0;
        }
        // Posted, never sent: the worker holds the link lock here.
        Notify(WM_SYSTEM_DATA_READ, 0, 0);
        return;
    }
    case ITEM_CUR_PRESET: {
        const std::uint8_t slot = data[0];
        {
            DataLockGuard guard(g_csData);
            if (IsStoredSlot(slot)) {
                const PresetImage& stored = g_storedPresets[static_cast<std::size_t>(slot - 1)];
                std::copy_n(stored.begin() + kNameOffset, kNameCharsWritten, g_paramImage.begin() + kNameOffset);
            }
        }
        g_curPresetSlot = slot;
        return;
    }
    case ITEM_EXT_TABLE: {
        {
            DataLockGuard guard(g_csData);
            CopyUpTo(std::span<std::uint8_t>(g_extTable), data);
        }
        Notify(WM_SYSTEM_DATA_READ, 0, 0);
        return;
    }
    case ITEM_MODE:
        g_brandMode = data[0];
        return;
    default:
        return;
    }
}

// ---------------------------------------------------------------------------
// Progress

void CKTVCommand::UpDataPGRange(CSendDataQueue::PacketId answeredId, bool headAnswered)
{
    // A reply to a packet no longer queued moves no bar: the head is another packet.
    const CSendData* head = m_sendQueue.GetHead();
    if (!head || m_sendQueue.GetHeadId() != answeredId)
        return;
    if (head->IsEndsTransfer()) {
        if (headAnswered)
            Notify(WM_TRANSFER_DONE, 0, 0);
        return;
    }
    if (head->GetSeqNo() == 0)
        return; // unnumbered packets move no bar
    if (head->GetKind() == 0) {
        // Read the flags before the bar moves: its observer may empty the queue.
        const bool lastOfWrite = head->IsLastOfWrite();
        const bool lastOfRead = head->IsLastOfRead();
        m_transferProgress.SetPos(head->GetSeqNo());
        // A resend request or a refused reply leaves the packet waiting: the
        // transfer is finished only once its last packet is really answered.
        if (headAnswered && lastOfWrite)
            Notify(WM_TRANSFER_DONE, 0, 1);
        if (headAnswered && lastOfRead)
            Notify(WM_TRANSFER_DONE, 0, 0);
        return;
    }
    UpdateStep(*head, headAnswered);
}

void CKTVCommand::UpdateStep(const CSendData& head, bool headAnswered)
{
    const bool quiet = g_bUpdateAborting.load() != 0;
    const int upper = m_updateProgress.GetUpper();
    int pos = m_updateProgress.GetPos() + 1;
    const auto keepBelowTop = [&] {
        if (pos >= upper)
            pos = upper - 1;
    };
    const auto status = [&](const StatusText& text) {
        if (!quiet)
            m_updateProgress.SetText(Pick(text));
    };
    const auto finished = [&] {
        status(kUpdateDone);
        pos = upper;
        Notify(WM_UPDATE_FINISHED, 0, kUpdateFinishedL);
    };

    switch (head.GetKind()) {
    case HEXApply:
        m_bStepShown = false;
        status(kUpdateBegins);
        break;
    case HEXStart:
        m_bStepShown = false;
        break;
    case HEXData:
        if (!m_bStepShown) {
            status(kProgramming);
            keepBelowTop();
            m_bStepShown = true;
        }
        break;
    case HEXEnd:
        m_bStepShown = false;
        if (headAnswered) {
            g_bUpdateDone = 1;
            finished();
        } else {
            keepBelowTop(); // asked again: not done yet
        }
        break;
    case IAP_DSP_REQUEST_INFO:
        status(kProgramming);
        m_bStepShown = true;
        break;
    case IAP_DSP_DATA:
        status(kProgramming);
        keepBelowTop();
        m_bStepShown = true;
        break;
    case IAP_DSP_END_INF:
        m_bStepShown = false;
        if (g_bHasMcuImage.load() == 0) {
            if (headAnswered)
                finished();
            else
                keepBelowTop();
        }
        break;
    default:
        break;
    }
    if (!quiet)
        m_updateProgress.SetPos(pos);
}

void CKTVCommand::FinishUpdate()
{
    m_updateProgress.SetText(Pick(kUpdateDone));
    m_updateProgress.SetPos(m_updateProgress.GetUpper());
    m_bStepShown = false;
    g_bUpdateDone = 1;
    Notify(WM_UPDATE_FINISHED, 0, kUpdateFinishedL);
    RemoveHead();
}

// ---------------------------------------------------------------------------
// Kept with the engine

int CKTVCommand::GetHeadKind() const
{
    const CSendData* head = m_sendQueue.GetHead();
    return head ? head->GetKind() : 0;
}

bool CKTVCommand::IsHeadFirstApply() const
{
    const CSendData* head = m_sendQueue.GetHead();
    return head && head->GetKind() == HEXApply && head->GetRetry() < 2;
}

void CKTVCommand::OnTableData(std::span<const std::uint8_t> bytes)
{
    // The table has entries 0..249: a byte of 250 or more names none, so it
    // is not written anywhere. (The window that heard of byte 250 is never
    // set in this program, so there is nobody to tell.)
    for (const std::uint8_t b : bytes) {
        if (b < kByteTableSize)
            m_byteTable[b] = b;
    }
}
