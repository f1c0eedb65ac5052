#pragma once
// The record of one of the six music input channels: name, level, switch,
// polarity, delay, EQ mode, 31 peaking bands with a high-pass/low-pass pair,
// the noise-gate threshold and a further three-value group, with one change
// mark per group.
//
// Setters store the raw device value and then stamp the group's mark with
// g_bDeviceOnline (an assignment: an edit made offline clears a pending
// mark and is never queued). The change scan takes a mark, packs the group
// into the channel's music block of g_paramImage and sends the slot the
// packer names; the record itself sends nothing.
//
// Threads: setters run on the UI thread, the change scan's packers on the
// link worker. Both hold g_csData while they touch values and image bytes;
// marks are atomics. Values from the device are stored as they come; no
// value of this record indexes a table.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/DataLock.h"
#include "model/InputChannelData.h"
#include "model/ParamImage.h"
#include "model/RecordArchive.h"
#include "model/RecordWrites.h"

using MusicBlockSpan = std::span<std::uint8_t, kMusicBlockSize>;
using ConstMusicBlockSpan = std::span<const std::uint8_t, kMusicBlockSize>;

// The switch, polarity, delay, gate, further bytes, marks, curve and the
// shared texts come from CInputChannelData.
class CMusic_InData final : public CInputChannelData {
public:
    // Peaking bands 0..30, then the high-pass (31) and the low-pass (32).
    static constexpr int kPeakBands = kMusicBandCount;
    static constexpr int kHighPassIndex = kPeakBands;
    static constexpr int kLowPassIndex = kPeakBands + 1;

    CMusic_InData();
    CMusic_InData(const CMusic_InData&) = delete;
    CMusic_InData& operator=(const CMusic_InData&) = delete;

    // --- Setters that mark ---------------------------------------------------
    // Main group (slot 31).
    void SetLevel(int raw); // m_levelOff stays as it is
    void SetEqMode(int mode); // also the graphic-EQ flag of the 31 peaking bands
    // Further group (slot 34); the gate (slot 33) and the further bytes are
    // set through the shared record.
    void SetExtraValue(int value);
    // Name (slot 35); at most 7 characters reach the device.
    void SetName(std::string name);

    // --- Plain setters -------------------------------------------------------
    void SetNameSlot(std::uint8_t slot);
    void SetChannelIndex(int index); // 0..5
    // 31 peaking bands (count + 1), the crossover pair with `slotCode`, the
    // low-pass always at 20000 Hz.
    void BuildEq(int count, int slotCode, int lowPassHz);

    // --- Change marks --------------------------------------------------------
    bool IsMainChanged() const { return m_mainChanged.load() != 0; }
    bool IsGateChanged() const { return m_gateChanged.load() != 0; }
    // Clear-and-test for the change scan: an edit landing after the take
    // marks again and goes out with the next scan.
    bool TakeMainChanged() { return m_mainChanged.exchange(0) != 0; }
    bool TakeGateChanged() { return m_gateChanged.exchange(0) != 0; }

    // --- Getters -------------------------------------------------------------
    // NameFits is false when the name has 8 characters or more and was not
    // loaded as it stands from the image.
    int GetLevel() const; // 0 while m_levelOff
    int GetRawLevel() const { return m_level; }
    int GetLevelOff() const { return m_levelOff; }
    int GetExtraValue() const { return m_extraValue; }
    std::uint8_t GetNameSlot() const { return m_nameSlot; }
    int GetChannelIndex() const { return m_index; }

    // --- Bands ---------------------------------------------------------------
    int GetPeakBandCount() const { return m_eq.GetCount() - 2; }
    // Group bypass of the 31 peaking bands (the input page's bypass-all).
    void SetBandsBypass(bool on);
    // 1 when all 31 peaking bands are bypassed.
    int UpdateAllBypass();

    // Name, level, further group, switch, polarity, delay and bands of
    // `source`; no mark changes.
    void CopyFrom(const CMusic_InData& source);

    // --- Packing into the live image -----------------------------------------
    // (PackMain, PackGate, PackExtra, PackXover and SendBand, for bands
    // 0..30, are the channel record's.)
    // Slot 35; nothing when the name does not fit (the caller says
    // "Char len error!"), the slot then stays as it was.
    std::optional<SliceWriteRequest> SendName();
    // The whole block: bands, name, main, crossover, further group, gate.
    // False when the name did not fit; everything else is written and the
    // name slot keeps what it held.
    bool PackToImage();
    bool PackToBlock(MusicBlockSpan block);
    // PackToImage, then the whole-block write of this channel from the live
    // image. A name that does not fit keeps the old name bytes; the caller
    // asks NameFits and tells the user.
    std::optional<BlockWriteRequest> PackAndSendBlock(int preset);

    // --- Loading ---------------------------------------------------------------
    // The whole 288-byte block; no mark changes and the bands end unstamped.
    void UnpackFromImage(ConstMusicBlockSpan block);
    void SetMainValues(std::span<const std::uint8_t, kSlotSize> slot);

    // --- Archive ---------------------------------------------------------------
    // The name, enabled, polarity, level, delay, gate threshold, the further
    // group (32-bit each), then the band list. A load that runs out of data
    // or meets a bad band record changes nothing and fails.
    template <class Archive>
    bool Serialize(Archive& ar);

    // --- Parameter report texts ----------------------------------------------------
    std::string LevelText() const;

private:
    // This channel's block in g_paramImage; empty for a channel index
    // outside 0..5.
    std::optional<MusicBlockSpan> LiveBlock() const;
    std::span<std::uint8_t> LiveBytes() const override;
    void WriteMainSlot(ParamSlot slot) const override;
    void PushEqModeToBands();
    SliceWriteRequest Slice(int slot) const override { return {RecordBlock::Music, m_index, slot}; }

    std::uint8_t m_nameSlot = SLOT_MUSIC_NAME;
    int m_level = 600;
    int m_levelOff = 0;
    int m_index = 0;
};

template <class Archive>
bool CMusic_InData::Serialize(Archive& ar)
{
    namespace ra = record_archive;
    if (ar.IsStoring()) {
        std::array<std::int32_t, 8> values{};
        {
            DataLockGuard lock(g_csData);
            ra::PutText(ar, m_name.Get());
            values = {m_enabled, m_polarity, m_level, m_delay, m_gateThreshold, m_extraValue, m_extraByte1,
                m_extraByte2};
        }
        for (std::int32_t v : values)
            ra::PutI32(ar, v);
        return m_eq.Serialize(ar);
    }
    std::string name;
    std::array<std::int32_t, 8> values{};
    if (!ra::GetText(ar, name))
        return false;
    for (std::int32_t& v : values) {
        if (!ra::GetI32(ar, v))
            return false;
    }
    if (!m_eq.Serialize(ar))
        return false;
    DataLockGuard lock(g_csData);
    m_name.Set(std::move(name));
    m_enabled = values[0];
    m_polarity = values[1];
    m_level = values[2];
    m_delay = values[3];
    m_gateThreshold = values[4];
    m_extraValue = values[5];
    m_extraByte1 = values[6];
    m_extraByte2 = values[7];
    m_levelOff = m_level == 0 ? 1 : 0;
    return true;
}
