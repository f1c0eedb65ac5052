/*
 * A simulated device core that answers request frames the way the device would. Receive takes the
 * incoming bytes under one lock and feeds them to a frame reader. Handle answers each decoded
 * frame by applying a write to SimState, reading data from it, or passing firmware steps to
 * m_update. Emit then encodes the reply into chunks for the caller to deliver. Injected faults are
 * matched per frame in TakeFaults, counted down there, and change or suppress the reply. Held
 * replies get increasing tickets, and ReleaseHeld lets all of them go at once.
 */
#include "sim/SimDevice.h"

#include <algorithm>
#include <utility>

#include "link/KTVFrame.h"
#include "model/DefaultOutputBlocks.h"
#include "model/DeviceBlocks.h"

namespace {

// A settings read returns 11 bytes of sys from byte 0, but a settings write copies only kItemLen
// bytes. The read therefore also carries sys bytes 8..10, the start of the master item.
constexpr std::size_t kSettingsReadLen = 11;
constexpr std::size_t kItemLen = 8;

// Noise a flaky line might put before a reply: stray bytes, a sync cut
// short, and four sync bytes before the start byte (which is no sync).
constexpr std::array<std::uint8_t, 12> kGarbage = {0x00, 0x13, 0x72, 0x72, 0xEE, 0xAA,
                                                   0x72, 0x72, 0x72, 0x72, 0xEE, 0x55};

// Size 0 marks a block type or channel that the device does not have; every caller checks it
// before using offset.
struct BlockPlace {
    std::size_t offset = 0; // in the image
    std::size_t size = 0;   // bytes on the wire
    std::size_t slots = 0;  // slots a one-slot write may address
};

// Where a block of the given type and channel lives; size 0 when the device has no such block.
BlockPlace PlaceOf(int block, int channel)
{
    const DeviceBlock* row = FindDeviceBlock(block);
    if (row == nullptr || !row->HasChannel(channel))
        return {};
    // The offset comes from the block's row for this channel, and the wire size is the row's
    // dataLen.
    return {row->ImageOffset(static_cast<std::size_t>(channel)), row->dataLen, row->ImageSlots()};
}

void PutName(PresetImage& image, std::string_view name)
{
    // The whole field is zeroed first so that a shorter name leaves none of the old bytes behind.
    // At most kNameSize-1 bytes are copied, so the last byte stays 0.
    std::fill_n(image.begin() + kNameOffset, kNameSize, std::uint8_t{0});
    std::copy_n(name.begin(), std::min(name.size(), kNameSize - 1), image.begin() + kNameOffset);
}

// A preset as the simulator ships it: factory output blocks, and flat EQ
// bands at the output blocks' frequencies in the inputs and the microphone.
PresetImage DefaultPreset(std::string_view name)
{
    PresetImage image{};
    PutName(image, name);
    for (std::size_t n = 0; n < kOutputCount; ++n)
        std::copy(g_defaultOutputBlocks[n].begin(), g_defaultOutputBlocks[n].end(),
                  image.begin() + static_cast<std::ptrdiff_t>(OutputBlockOffset(n)));
    // Flat bands are the leading count slots of factory output block 0, copied as they stand.
    const auto bands = [&](std::size_t offset, std::size_t count) {
        std::copy_n(g_defaultOutputBlocks[0].begin(), count * kSlotSize,
                    image.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    for (std::size_t ch = 0; ch < kMusicChannelCount; ++ch)
        bands(MusicBlockOffset(ch), kMusicBandCount);
    bands(kMicBlockOffset, kMicBandCount);
    bands(kEffectBlockOffset, 8);
    return image;
}

// The reply keeps the request's address, preset, block, channel and sub so the host can pair it
// with its request; only the kind changes.
SimFrame Echo(const SimFrame& request, std::uint8_t kind)
{
    SimFrame reply;
    reply.cmd = kind;
    reply.devAddr = request.devAddr;
    reply.preset = request.preset;
    reply.block = request.block;
    reply.channel = request.channel;
    reply.sub = request.sub;
    return reply;
}

} // namespace

bool SimMatch::Matches(const SimFrame& frame) const
{
    // A negative field matches anything. For example, cmd -1 with a fixed block and channel
    // matches every command to that one channel.
    return (cmd < 0 || cmd == frame.cmd) && (block < 0 || block == frame.block)
        && (channel < 0 || channel == frame.channel);
}

SimState SimState::Defaults()
{
    SimState s;
    s.live = DefaultPreset("Preset 1");
    for (std::size_t i = 0; i < kStoredPresetCount; ++i) {
        // The digit is '1' plus i, so stored slot index 0 gets "Preset 1" and index 1 gets "Preset
        // 2".
        const char name[] = {'P', 'r', 'e', 's', 'e', 't', ' ', static_cast<char>('1' + i), '\0'};
        s.stored[i] = DefaultPreset(name);
    }
    s.sys = {1, 0, 3, 0, 0, 0, 0, 2, 60, 0, 0, 0, 0, 0, 1, 0, 6, 12, 15, 18, 24, 21, 0, 0};
    // The status bytes mirror sys bytes 0 and 4. SetInputSource and a settings write keep this
    // mirror in step.
    s.status[SimDevice::kStatusInputSource] = s.sys[0];
    s.status[SimDevice::kStatusSecondSource] = s.sys[4];
    s.curPreset = 1;
    s.version = std::string(SimDevice::kDefaultVersion);
    return s;
}

SimDevice::SimDevice() : m_state(SimState::Defaults()) {}

std::vector<SimChunk> SimDevice::Receive(std::span<const std::uint8_t> bytes)
{
    std::lock_guard guard(m_lock);
    std::vector<SimChunk> out;
    // m_update sees the raw bytes before framing. The callback may run once per complete frame, so
    // one call can append several replies to out, in order.
    m_update.NoteBytes(bytes);
    m_reader.Feed(bytes, [&](SimFrame&& frame) { Handle(std::move(frame), out); });
    return out;
}

void SimDevice::ResetReceiver()
{
    std::lock_guard guard(m_lock);
    m_reader.Reset();
}

void SimDevice::InjectFault(const SimFaultSpec& knob)
{
    std::lock_guard guard(m_lock);
    // A knob with count 0 would be erased before it ever matched, so it is dropped here. A
    // negative count is never decremented and stays until ClearFaults.
    if (knob.count != 0)
        m_faults.push_back(knob);
}

void SimDevice::InjectFault(SimFault fault, int count, SimMatch match)
{
    InjectFault(SimFaultSpec{fault, count, match, {}});
}

void SimDevice::ClearFaults()
{
    std::lock_guard guard(m_lock);
    m_faults.clear();
}

int SimDevice::HeldReplies() const
{
    std::lock_guard guard(m_lock);
    // ReleaseHeld sets m_released to m_holdsTaken, which brings this count to zero.
    return static_cast<int>(m_holdsTaken - m_released.load());
}

void SimDevice::ReleaseHeld()
{
    std::lock_guard guard(m_lock);
    m_released = m_holdsTaken;
}

void SimDevice::SetVersionText(std::string_view text)
{
    std::lock_guard guard(m_lock);
    m_state.version = std::string(text);
}

void SimDevice::SetInputSource(std::uint8_t source, std::uint8_t secondSource)
{
    std::lock_guard guard(m_lock);
    m_state.sys[0] = source;
    m_state.sys[4] = secondSource;
    m_state.status[kStatusInputSource] = source;
    m_state.status[kStatusSecondSource] = secondSource;
}

SimState SimDevice::State() const
{
    std::lock_guard guard(m_lock);
    return m_state;
}

void SimDevice::Modify(const std::function<void(SimState&)>& edit)
{
    std::lock_guard guard(m_lock);
    edit(m_state);
}

std::vector<SimFrame> SimDevice::ReceivedFrames() const
{
    std::lock_guard guard(m_lock);
    return m_received;
}

int SimDevice::ReceivedCount() const
{
    std::lock_guard guard(m_lock);
    return static_cast<int>(m_received.size());
}

int SimDevice::BadFramesReceived() const
{
    std::lock_guard guard(m_lock);
    return m_badFrames;
}

void SimDevice::ClearRecord()
{
    std::lock_guard guard(m_lock);
    m_received.clear();
    m_badFrames = 0;
}

SimDevice::Taken SimDevice::TakeFaults(const SimFrame& frame, bool dataReply)
{
    Taken taken;
    for (auto& knob : m_faults) {
        // These two faults only change a data reply. A write, or a read with nothing to return,
        // neither triggers them nor uses up their count.
        const bool readsOnly = knob.fault == SimFault::ZeroLengthData || knob.fault == SimFault::ChannelOutOfRange;
        if (knob.count == 0 || !knob.match.Matches(frame) || (readsOnly && !dataReply))
            continue;
        taken.has[static_cast<std::size_t>(knob.fault)] = true;
        // When several Delay knobs match, the longest delay wins; the delays are not added.
        if (knob.fault == SimFault::Delay)
            taken.delay = std::max(taken.delay, knob.delay);
        // Every matching knob uses one count, even one whose effect is never seen. For example,
        // when Resend and NoAnswer both match, only Resend shapes the reply, but NoAnswer is also
        // decremented.
        if (knob.count > 0)
            --knob.count;
    }
    std::erase_if(m_faults, [](const SimFaultSpec& knob) { return knob.count == 0; });
    return taken;
}

void SimDevice::Handle(SimFrame&& frame, std::vector<SimChunk>& out)
{
    m_received.push_back(frame);
    if (!frame.valid) {
        // A damaged request: ask for it again.
        ++m_badFrames;
        // A damaged frame takes no fault knob, and its resend reply goes out unaltered.
        Emit(Echo(frame, REPLY_RESEND), Taken{}, false, out);
        return;
    }

    std::vector<std::uint8_t> data;
    const bool isRead = frame.cmd == CMD_READ;
    // With apply false, this only fetches the data, so a recall changes nothing yet. Resend and
    // UnknownKind can then return before any state changes.
    const bool hasData = isRead && ReadData(frame, data, false);
    const Taken faults = TakeFaults(frame, hasData);

    if (faults.Has(SimFault::Resend)) {
        Emit(Echo(frame, REPLY_RESEND), faults, false, out);
        return;
    }
    if (faults.Has(SimFault::UnknownKind)) {
        Emit(Echo(frame, kUnknownReplyKind), faults, false, out);
        return;
    }

    // Firmware steps skip the normal read and write handling; m_update decides whether to answer,
    // which kind and channel to send, with what delay, and whether the link closes after the
    // reply.
    if (SimUpdateMode::IsStep(frame)) {
        const SimUpdateAnswer answer = m_update.Take(frame);
        if (!answer.answer || faults.Has(SimFault::NoAnswer))
            return;
        Taken stepFaults = faults;
        stepFaults.delay = std::max(stepFaults.delay, answer.delay);
        SimFrame reply = Echo(frame, answer.kind);
        reply.channel = answer.channel;
        Emit(reply, stepFaults, answer.closeAfter, out);
        return;
    }

    bool closeAfter = false;
    SimFrame reply;
    if (frame.cmd == CMD_WRITE) {
        ApplyWrite(frame, closeAfter);
        reply = Echo(frame, REPLY_ACK);
    } else if (hasData) {
        // The write above and this recall are applied before the NoAnswer check. A lost reply
        // therefore still leaves the state changed.
        ReadData(frame, data, true);
        reply = Echo(frame, REPLY_DATA);
        reply.data = std::move(data);
        if (faults.Has(SimFault::ZeroLengthData))
            reply.data.clear();
        if (faults.Has(SimFault::ChannelOutOfRange))
            reply.channel = 0xFF;
    } else {
        reply = Echo(frame, REPLY_ACK); // nothing to read there
    }
    if (faults.Has(SimFault::NoAnswer))
        return;
    Emit(reply, faults, closeAfter, out);
}

void SimDevice::ApplyWrite(const SimFrame& f, bool& closeAfter)
{
    SimState& s = m_state;
    const std::span<const std::uint8_t> data = f.data;
    const auto copyInto = [&](std::span<std::uint8_t> dest) {
        std::copy_n(data.begin(), std::min(dest.size(), data.size()), dest.begin());
    };

    if (f.block != BLOCK_SYSTEM) {
        const BlockPlace place = PlaceOf(f.block, f.channel);
        if (place.size == 0)
            return;
        // A write the size of one slot goes to the live preset whatever f.preset says. For
        // example, sub 2 lands at place.offset + 2*kSlotSize.
        if (data.size() == kSlotSize) {
            // One slot of the live preset.
            if (f.sub >= place.slots)
                return;
            copyInto(std::span<std::uint8_t>(s.live).subspan(place.offset + f.sub * kSlotSize, kSlotSize));
            return;
        }
        // Any other size must match the whole block exactly; other writes are dropped but still
        // acknowledged.
        if (data.size() != place.size)
            return;
        if (f.preset == 0)
            copyInto(std::span<std::uint8_t>(s.live).subspan(place.offset, place.size));
        else if (IsStoredSlot(f.preset))
            copyInto(std::span<std::uint8_t>(s.stored[f.preset - 1u]).subspan(place.offset, place.size));
        // Effect presets 21..40 are taken but not kept.
        return;
    }

    const auto sys = std::span<std::uint8_t>(s.sys);
    switch (f.channel) {
    case ITEM_PRESET_NAME:
        if (f.preset == 0)
            copyInto(std::span<std::uint8_t>(s.live).subspan(kNameOffset, kNameSize));
        else if (IsStoredSlot(f.preset))
            copyInto(std::span<std::uint8_t>(s.stored[f.preset - 1u]).subspan(kNameOffset, kNameSize));
        return;
    case ITEM_SETTINGS:
        // Only the first kItemLen bytes are stored. The status mirror is refreshed so a status
        // read shows the new sources.
        copyInto(sys.subspan(0, kItemLen));
        s.status[kStatusInputSource] = s.sys[0];
        s.status[kStatusSecondSource] = s.sys[4];
        return;
    // Master occupies sys bytes 8..15 and options bytes 16..23, the last of the 24 bytes Defaults
    // sets.
    case ITEM_MASTER: copyInto(sys.subspan(8, kItemLen)); return;
    case ITEM_OPTIONS: copyInto(sys.subspan(16, kItemLen)); return;
    case ITEM_CUR_PRESET:
        if (!data.empty())
            s.curPreset = data[0];
        return;
    case ITEM_EXT_TABLE: copyInto(s.ext); return;
    case ITEM_MODE:
        if (!data.empty())
            s.mode = data[0];
        return;
    case ITEM_AUX_MODE:
        if (!data.empty())
            s.auxMode = data[0];
        return;
    case ITEM_FACTORY_RESET: {
        // Back to the factory state, then the device restarts.
        std::string version = std::move(s.version);
        s = SimState::Defaults();
        s.version = std::move(version);
        closeAfter = true;
        return;
    }
    default:
        return; // firmware steps and anything else are acknowledged only
    }
}

bool SimDevice::ReadData(const SimFrame& f, std::vector<std::uint8_t>& data, bool apply)
{
    SimState& s = m_state;
    const auto take = [&](std::span<const std::uint8_t> bytes) {
        data.assign(bytes.begin(), bytes.end());
        return true;
    };

    if (f.block != BLOCK_SYSTEM) {
        const BlockPlace place = PlaceOf(f.block, f.channel);
        if (place.size == 0)
            return false;
        // Sub 0 on a stored slot is a recall; any other sub reads the stored slot without touching
        // live. For example, preset 3 with apply true copies that block and the name of stored[2]
        // into live and sets curPreset to 3.
        if (f.sub == 0 && IsStoredSlot(f.preset)) {
            // Recall: that block of the slot becomes live.
            const PresetImage& slot = s.stored[f.preset - 1u];
            if (apply) {
                std::copy_n(slot.begin() + static_cast<std::ptrdiff_t>(place.offset), place.size,
                            s.live.begin() + static_cast<std::ptrdiff_t>(place.offset));
                std::copy_n(slot.begin() + kNameOffset, kNameSize, s.live.begin() + kNameOffset);
                s.curPreset = f.preset;
            }
            return take(std::span<const std::uint8_t>(slot).subspan(place.offset, place.size));
        }
        if (f.preset == 0)
            return take(std::span<const std::uint8_t>(s.live).subspan(place.offset, place.size));
        if (IsStoredSlot(f.preset))
            return take(std::span<const std::uint8_t>(s.stored[f.preset - 1u]).subspan(place.offset, place.size));
        return false;
    }

    const auto sys = std::span<const std::uint8_t>(s.sys);
    switch (f.channel) {
    case ITEM_PRESET_NAME:
        if (f.preset == 0)
            return take(std::span<const std::uint8_t>(s.live).subspan(kNameOffset, kNameSize));
        if (IsStoredSlot(f.preset))
            return take(std::span<const std::uint8_t>(s.stored[f.preset - 1u]).subspan(kNameOffset, kNameSize));
        return false;
    case ITEM_SETTINGS: return take(sys.subspan(0, kSettingsReadLen));
    case ITEM_STATUS: return take(s.status);
    case ITEM_VERSION: {
        // The text is zero-padded, or cut, to exactly kVersionLen bytes.
        data.assign(SimState::kVersionLen, 0);
        std::copy_n(s.version.begin(), std::min(s.version.size(), SimState::kVersionLen), data.begin());
        return true;
    }
    case ITEM_MASTER: return take(sys.subspan(8, kItemLen));
    case ITEM_OPTIONS: return take(sys.subspan(16, kItemLen));
    case ITEM_CUR_PRESET: data.assign(1, s.curPreset); return true;
    case ITEM_EXT_TABLE: return take(s.ext);
    case ITEM_MODE:
        // The mode reply is kItemLen bytes long; only the first byte carries the mode.
        data.assign(kItemLen, 0);
        data[0] = s.mode;
        return true;
    case ITEM_CONNECT_CHECK: data.assign(1, 0); return true;
    default: return false;
    }
}

void SimDevice::Emit(const SimFrame& reply, const Taken& faults, bool closeAfter, std::vector<SimChunk>& out)
{
    std::vector<std::uint8_t> bytes = EncodeSimFrame(reply);
    const std::size_t n = bytes.size();
    // The last two bytes of the encoded frame are taken as the checksum and the end byte. XOR with
    // 0xFF changes every bit of the checksum.
    if (faults.Has(SimFault::BadChecksum))
        bytes[n - 2] = static_cast<std::uint8_t>(bytes[n - 2] ^ 0xFF);
    if (faults.Has(SimFault::BadEndByte))
        bytes[n - 1] = 0x55;
    if (faults.Has(SimFault::OversizeLength)) {
        // The length field in bytes 12 and 13 is written low byte first.
        bytes[12] = 0x00; // 1024 data bytes announced
        bytes[13] = 0x04;
    }
    // The garbage goes in after the corruptions above, so those offsets still point into the frame
    // itself.
    if (faults.Has(SimFault::GarbageBeforeSync))
        bytes.insert(bytes.begin(), kGarbage.begin(), kGarbage.end());

    bool close = closeAfter;
    if (faults.Has(SimFault::CloseMidReply)) {
        bytes.resize(bytes.size() / 2);
        close = true;
    }

    const std::size_t first = out.size();
    // One chunk per byte, so the delay and hold below attach to the first byte only, and the close
    // to the last.
    if (faults.Has(SimFault::SplitBytes)) {
        for (const std::uint8_t b : bytes)
            out.push_back(SimChunk{{b}, {}, false});
    } else {
        out.push_back(SimChunk{std::move(bytes), {}, false});
    }
    // The delay and hold ticket go on the first chunk, where the port starts a new report that the
    // rest queue behind. Tickets start at 1, because a ticket of 0 means not held.
    if (out.size() > first) {
        out[first].delay = faults.delay;
        if (faults.Has(SimFault::Hold))
            out[first].holdTicket = ++m_holdsTaken;
        out.back().closeAfter = close;
    }
}
