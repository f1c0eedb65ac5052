#include "link/FrameBuilders.h"

#include "link/LinkState.h"
#include "model/Bytes.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/DeviceBlocks.h"
#include "model/LockMask.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <utility>

namespace {

constexpr std::size_t kSliceDataLen = kSlotSize;
constexpr std::size_t kItemDataLen = 8;         // most system items and every read request
constexpr std::size_t kNameDataLen = kNameSize; // ITEM_PRESET_NAME: 15 characters and a 0
constexpr std::size_t kNameChars = kNameSize - 1;
constexpr std::size_t kEffectPresetNameSize = 16;
constexpr std::size_t kLockMarkerInBlock = kLockMarkerOffset - kOutputBlockOffset;  // 288
constexpr std::size_t kLockCodeInBlock = kLockCodeOffset - kOutputBlockOffset;      // 290

bool FitsByte(int v)
{
    return v >= 0 && v <= std::numeric_limits<std::uint8_t>::max();
}

std::uint8_t Byte(int v)
{
    return static_cast<std::uint8_t>(v);
}

std::unique_ptr<CSendData> MakePacket(const FrameHeader& header, std::span<const std::uint8_t> payload)
{
    auto frame = BuildFrame(header, payload);
    if (frame.empty())
        return nullptr;
    auto packet = std::make_unique<CSendData>();
    packet->SetData(std::move(frame));
    return packet;
}

// The image a preset number names: 0 the live set, 1..6 a stored slot.
const PresetImage* ImageOfPreset(int preset)
{
    if (preset == 0)
        return &g_paramImage;
    if (IsStoredSlot(preset))
        return &g_storedPresets[static_cast<std::size_t>(preset - 1)];
    return nullptr;
}

// Offset of a channel's block in an image; a one-channel block (the effect
// block takes any channel byte) ignores the channel.
std::size_t BlockOffsetOf(const DeviceBlock& block, int channel)
{
    return block.ImageOffset(block.channels == 1 ? 0 : static_cast<std::size_t>(channel));
}

// The effect block ignores the channel for its data, but the channel still
// travels in its header byte.
bool ValidBlockChannel(const DeviceBlock& block, int channel)
{
    if (block.code == BLOCK_EFFECT)
        return FitsByte(channel);
    return block.HasChannel(channel);
}

// Outputs carry the link flag on their band, crossover and slot-33 writes;
// never on the main slot (level, mute, delay are not shared that way) or above.
bool SliceCarriesLinkFlag(int slot)
{
    return (slot >= 0 && slot < kOutputBandCount) || slot == SLOT_XOVER || slot == kOutputSpareSlot;
}

// The payload of a system item write; false for an item (or slot) that has none.
bool ReadItemPayload(int item, int preset, std::vector<std::uint8_t>& payload)
{
    const std::span<const std::uint8_t> sys(g_sysParams);
    switch (item) {
    case ITEM_PRESET_NAME: {
        const PresetImage* image = ImageOfPreset(preset);
        if (image == nullptr)
            return false;
        payload.assign(kNameDataLen, 0);
        const auto name = ImageBytes(*image, kNameOffset, kNameChars);
        std::copy(name.begin(), name.end(), payload.begin());
        break;
    }
    case ITEM_SETTINGS: {
        const auto bytes = sys.subspan(kSysSettingsOffset, kSysItemSize);
        payload.assign(bytes.begin(), bytes.end());
        break;
    }
    case ITEM_MASTER: {
        const auto bytes = sys.subspan(kSysMasterOffset, kSysItemSize);
        payload.assign(bytes.begin(), bytes.end());
        // Byte 15 is the copy the master reply takes of byte 11; while it is 0,
        // byte 11 goes out as 0 and the system bytes keep their value.
        if (sys[SYS_MASTER_BYTE11_COPY] == 0)
            payload[SYS_MASTER_BYTE11 - kSysMasterOffset] = 0;
        break;
    }
    case ITEM_OPTIONS: {
        const auto bytes = sys.subspan(kSysOptionsOffset, kSysItemSize);
        payload.assign(bytes.begin(), bytes.end());
        break;
    }
    case ITEM_CUR_PRESET:
        payload.assign(1, g_curPresetSlot.load());
        break;
    case ITEM_EXT_TABLE:
        payload.assign(g_extTable.begin(), g_extTable.end());
        break;
    case ITEM_FACTORY_RESET:
        payload.assign(kItemDataLen, 0);
        break;
    case ITEM_MODE:
        payload.assign(kItemDataLen, 0);
        payload[0] = static_cast<std::uint8_t>(g_brandMode.load());
        break;
    case ITEM_AUX_MODE:
        payload.assign(kItemDataLen, 0);
        payload[0] = static_cast<std::uint8_t>(g_auxMode.load());
        break;
    default:
        return false;
    }
    return true;
}

// The header of a system-item frame (the item in the channel byte); none
// when the item or the preset does not fit its byte.
std::optional<FrameHeader> ItemHeader(std::uint8_t cmd, int item, int preset)
{
    if (!FitsByte(item) || !FitsByte(preset))
        return std::nullopt;
    return FrameHeader{.cmd = cmd, .preset = Byte(preset), .block = BLOCK_SYSTEM, .channel = Byte(item)};
}

} // namespace

std::vector<std::uint8_t> BuildFrame(const FrameHeader& header, std::span<const std::uint8_t> payload)
{
    if (payload.size() > std::numeric_limits<std::uint16_t>::max())
        return {};
    std::vector<std::uint8_t> frame(KTVFrame::Length(payload.size()));
    const std::span<std::uint8_t> f(frame);
    std::copy(g_frameHeader.begin(), g_frameHeader.end(), frame.begin());
    f[KTVFrame::kCmdOffset] = header.cmd;
    f[KTVFrame::kDevAddrOffset] = header.devAddr;
    f[KTVFrame::kPresetOffset] = header.preset;
    f[KTVFrame::kBlockOffset] = header.block;
    f[KTVFrame::kChannelOffset] = header.channel;
    f[KTVFrame::kSubOffset] = header.sub;
    f[KTVFrame::kLinkFlagOffset] = header.linkFlag;
    bytes::PutU16(f, KTVFrame::kDataLenOffset, static_cast<std::uint16_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), frame.begin() + static_cast<std::ptrdiff_t>(KTVFrame::kHeaderSize));
    f[frame.size() - 2] = FrameChecksum(f);
    f[frame.size() - 1] = FRAME_END;
    return frame;
}

std::unique_ptr<CSendData> BuildSliceWrite(int block, int channel, int slot)
{
    if (block == BLOCK_STATUS_POLL)
        return BuildItemRead(ITEM_STATUS, 0);
    // A one-slot write may reach every slot of the block in the image (the
    // effect block has more than its block frame carries).
    const DeviceBlock* row = FindDeviceBlock(block);
    if (row == nullptr || !ValidBlockChannel(*row, channel) || slot < 0
        || static_cast<std::size_t>(slot) >= row->ImageSlots())
        return nullptr;

    FrameHeader header{.cmd = CMD_WRITE, .block = Byte(block), .channel = Byte(channel), .sub = Byte(slot)};

    std::array<std::uint8_t, kSliceDataLen> payload{};
    {
        DataLockGuard lock(g_csData);
        const auto src = ImageBytes(g_paramImage, BlockOffsetOf(*row, channel) + kSlotSize * static_cast<std::size_t>(slot),
                                    kSliceDataLen);
        std::copy(src.begin(), src.end(), payload.begin());
    }
    if (block == BLOCK_OUTPUT) {
        // The image stays plain; only what goes out is masked.
        if (g_bLockOn.load() == 1)
            ApplyLockMask(payload);
        header.linkFlag = SliceCarriesLinkFlag(slot) && IsOutputLinked(channel) ? 1 : 0;
    }
    return MakePacket(header, payload);
}

std::unique_ptr<CSendData> BuildBlockWrite(int preset, int block, int channel, bool fromLive, bool fromStored)
{
    const DeviceBlock* row = FindDeviceBlock(block);
    if (row == nullptr || !ValidBlockChannel(*row, channel) || !FitsByte(preset))
        return nullptr;
    const std::size_t dataLen = row->dataLen;

    FrameHeader header{.cmd = CMD_WRITE, .preset = Byte(preset), .block = Byte(block), .channel = Byte(channel)};
    if (block == BLOCK_OUTPUT)
        header.linkFlag = IsOutputLinked(channel) ? 1 : 0;

    std::vector<std::uint8_t> payload(dataLen);
    DataLockGuard lock(g_csData);

    std::span<const std::uint8_t> src;
    if (block == BLOCK_EFFECT && !fromLive && !fromStored) {
        const int index = preset - kFirstEffectPresetNumber;
        if (index < 0 || index >= static_cast<int>(kEffectPresetCount))
            return nullptr;
        src = std::span<const std::uint8_t>(g_effectPresets[static_cast<std::size_t>(index)])
                  .subspan(kEffectPresetNameSize, dataLen);
    } else {
        const PresetImage* image = fromLive ? &g_paramImage : ImageOfPreset(preset);
        if (image == nullptr)
            return nullptr;
        src = ImageBytes(*image, BlockOffsetOf(*row, channel), dataLen);
    }
    std::copy(src.begin(), src.end(), payload.begin());

    if (fromLive && (block == BLOCK_MUSIC || block == BLOCK_OUTPUT))
        g_bChangesSent = 1;

    if (block == BLOCK_OUTPUT && fromLive) {
        if (g_bLockOn.load() != 0) {
            // Output 1 carries the lock record: the code (zero-padded) masked
            // like everything else, the marker in the clear so the device and
            // our readers can tell a locked block without knowing the mask.
            if (channel == 0) {
                const auto code = std::span<std::uint8_t>(payload).subspan(kLockCodeInBlock, kLockCodeLength);
                std::fill(code.begin(), code.end(), std::uint8_t{0});
                const std::size_t n = std::min(g_lockCode.size(), kLockCodeLength);
                for (std::size_t i = 0; i < n; ++i)
                    code[i] = static_cast<std::uint8_t>(g_lockCode[i]);
            }
            ApplyLockMask(payload);
            if (channel == 0)
                payload[kLockMarkerInBlock] = kLockMarkerLocked;
        } else if (g_bUnlockedByCode.load() != 0 && channel == 0) {
            payload[kLockMarkerInBlock] = kLockMarkerUnlocked;
        }
    }
    return MakePacket(header, payload);
}

std::unique_ptr<CSendData> BuildBlockRead(int preset, int block, int channel, bool recall, [[maybe_unused]] bool stored)
{
    const DeviceBlock* row = FindDeviceBlock(block);
    if (row == nullptr || !ValidBlockChannel(*row, channel) || !FitsByte(preset))
        return nullptr;
    const FrameHeader header{.cmd = CMD_READ,
                             .preset = Byte(preset),
                             .block = Byte(block),
                             .channel = Byte(channel),
                             .sub = (recall && preset != 0) ? std::uint8_t{0} : SLOT_DATA_FLAG};
    const std::array<std::uint8_t, kItemDataLen> payload{};
    return MakePacket(header, payload);
}

std::unique_ptr<CSendData> BuildItemRead(int item, int preset)
{
    const auto header = ItemHeader(CMD_READ, item, preset);
    if (!header)
        return nullptr;
    const std::array<std::uint8_t, kItemDataLen> payload{};
    return MakePacket(*header, payload);
}

std::unique_ptr<CSendData> BuildItemWrite(int item, int preset)
{
    const auto header = ItemHeader(CMD_WRITE, item, preset);
    if (!header)
        return nullptr;
    std::vector<std::uint8_t> payload;
    {
        DataLockGuard lock(g_csData);
        if (!ReadItemPayload(item, preset, payload))
            return nullptr;
    }
    if (item == ITEM_MODE)
        g_bModeSent = 1;
    return MakePacket(*header, payload);
}

std::unique_ptr<CSendData> BuildFirmwareStep(std::uint8_t step, std::span<const std::uint8_t> payload)
{
    auto packet = MakePacket(*ItemHeader(CMD_WRITE, step, 0), payload);
    if (packet)
        packet->SetKind(step);
    return packet;
}
