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

#include "model/ChannelCurve.h"
#include "model/CurveColors.h"
#include "model/DataLock.h"
#include "model/KTVEQ.h"
#include "model/NameField.h"
#include "model/ParamImage.h"
#include "model/RecordArchive.h"
#include "model/RecordWrites.h"
#include "model/Rect.h"

using MusicBlockSpan = std::span<std::uint8_t, kMusicBlockSize>;
using ConstMusicBlockSpan = std::span<const std::uint8_t, kMusicBlockSize>;

class CMusic_InData {
public:
    // Peaking bands 0..30, then the high-pass (31) and the low-pass (32).
    static constexpr int kPeakBands = kMusicBandCount;
    static constexpr int kHighPassIndex = kPeakBands;
    static constexpr int kLowPassIndex = kPeakBands + 1;

    CMusic_InData() = default;
    CMusic_InData(const CMusic_InData&) = delete;
    CMusic_InData& operator=(const CMusic_InData&) = delete;

    // --- Setters that mark ---------------------------------------------------
    // Main group (slot 31).
    void SetLevel(int raw); // m_levelOff stays as it is
    void SetEnabled(int on);
    void SetPolarity(int polarity);
    void SetEqMode(int mode); // also the graphic-EQ flag of the 31 peaking bands
    void SetDelay(int raw);
    // Gate group (slot 33).
    void SetGateThreshold(int raw);
    // Further group (slot 34).
    void SetExtraValue(int value);
    void SetExtraByte1(int value);
    void SetExtraByte2(int value);
    // Name (slot 35); at most 7 characters reach the device.
    void SetName(std::string name);

    // --- Plain setters -------------------------------------------------------
    void SetNameSlot(std::uint8_t slot);
    void SetChannelIndex(int index); // 0..5
    void SetColor(ArgbColor color);
    void SetArgbColor(ArgbColor color);
    // 31 peaking bands (count + 1), the crossover pair with `slotCode`, the
    // low-pass always at 20000 Hz.
    void BuildEq(int count, int slotCode, int lowPassHz);

    // --- Change marks --------------------------------------------------------
    bool IsMainChanged() const { return m_mainChanged.load() != 0; }
    bool IsGateChanged() const { return m_gateChanged.load() != 0; }
    int GetNameChanged() const { return m_nameChanged.load(); }
    int GetExtraChanged() const { return m_extraChanged.load(); }
    void SetMainChanged(int v) { m_mainChanged.store(v); }
    void SetNameChanged(int v) { m_nameChanged.store(v); }
    void SetGateChanged(int v) { m_gateChanged.store(v); }
    void SetExtraChanged(int v) { m_extraChanged.store(v); }
    // Clear-and-test for the change scan: an edit landing after the take
    // marks again and goes out with the next scan.
    bool TakeMainChanged() { return m_mainChanged.exchange(0) != 0; }
    bool TakeGateChanged() { return m_gateChanged.exchange(0) != 0; }
    // The four marks := v, then one follower step with v on all 33 bands.
    void SetAllChangeMarks(int v);
    // The crossover test of the change scan on bands 31 and 32.
    bool IsXoverChanged();

    // --- Getters -------------------------------------------------------------
    int GetLevel() const; // 0 while m_levelOff
    int GetRawLevel() const { return m_level; }
    int GetLevelOff() const { return m_levelOff; }
    int GetEnabled() const { return m_enabled; }
    int GetPolarity() const { return m_polarity; }
    int GetEqMode() const { return m_eqMode; }
    int GetDelay() const { return m_delay; }
    int GetGateThreshold() const { return m_gateThreshold; }
    int GetExtraValue() const { return m_extraValue; }
    int GetExtraByte1() const { return m_extraByte1; }
    int GetExtraByte2() const { return m_extraByte2; }
    std::string GetName() const;
    std::uint8_t GetNameSlot() const { return m_nameSlot; }
    int GetMainSlot() const { return m_mainSlot; }
    int GetGateSlot() const { return m_gateSlot; }
    int GetExtraSlot() const { return m_extraSlot; }
    int GetChannelIndex() const { return m_index; }
    ArgbColor GetColor() const { return m_color; }
    ArgbColor GetArgbColor() const { return m_argbColor; }
    int GetAllBypass() const { return m_allBypass; }

    // --- Bands ---------------------------------------------------------------
    CKTVEQ& GetEq() { return m_eq; }
    const CKTVEQ& GetEq() const { return m_eq; }
    int GetPeakBandCount() const { return m_eq.GetCount() - 2; }
    CFilter* GetBand(int i) { return m_eq.GetAt(i); } // null outside the list
    CFilter* GetHighPass() { return m_eq.GetHighPass(); }
    CFilter* GetLowPass() { return m_eq.GetLowPass(); }
    // Group bypass of the 31 peaking bands (the input page's bypass-all).
    void SetBandsBypass(bool on);
    // 1 when all 31 peaking bands are bypassed.
    int UpdateAllBypass();

    // Name, level, further group, switch, polarity, delay and bands of
    // `source`; no mark changes.
    void CopyFrom(const CMusic_InData& source);

    // --- Packing into the live image -----------------------------------------
    // Each writes its slot of this channel's block in g_paramImage; with
    // `send` it returns the slot write for the caller to queue.
    std::optional<SliceWriteRequest> PackMain(bool send);
    std::optional<SliceWriteRequest> PackGate(bool send);
    std::optional<SliceWriteRequest> PackExtra(bool send);
    std::optional<SliceWriteRequest> PackXover(bool send);
    // Band `band` into the slot of the same index; the write names `slot`
    // (the band's slot code). Nothing for an index outside 0..30.
    std::optional<SliceWriteRequest> SendBand(int band, int slot);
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
    // False when the name has 8 characters or more and was not loaded as it
    // stands from the image.
    bool NameFits() const;

    // --- Loading ---------------------------------------------------------------
    // The whole 288-byte block; no mark changes and the bands end unstamped.
    void UnpackFromImage(ConstMusicBlockSpan block);
    void SetMainValues(std::span<const std::uint8_t, kSlotSize> slot);
    void UnpackXover(std::span<const std::uint8_t, kSlotSize> slot);
    void SetGateFromSlot(std::span<const std::uint8_t, kSlotSize> slot);
    void SetExtraFromSlot(std::span<const std::uint8_t, kSlotSize> slot);

    // --- Archive ---------------------------------------------------------------
    // The name, enabled, polarity, level, delay, gate threshold, the further
    // group (32-bit each), then the band list. A load that runs out of data
    // or meets a bad band record changes nothing and fails.
    template <class Archive>
    bool Serialize(Archive& ar);

    // --- Curve for the response graph --------------------------------------------
    void SetCurveRect(const Rect& plot);
    void UpdateCurve();
    void UpdateLevelOffset();
    void UpdateBandCurve(int band);
    int GetLevelY() const { return m_curve.GetLevelY(); }
    int GetGraphWidth() const { return m_curve.GetGraphWidth(); }
    int GetGraphHeight() const { return m_curve.GetGraphHeight(); }
    const std::array<Point, kResponsePoints>& GetCurve() const { return m_curve.GetCurve(); }
    const std::array<PointF, kResponsePoints>& GetCurve2() const { return m_curve.GetCurveF(); }

    // --- Parameter report texts ----------------------------------------------------
    std::string LevelText() const;
    std::string PolarityText() const;
    std::string EnabledText() const;
    std::string DelayText() const;
    std::string ExtraValueText() const;
    std::string GateThresholdText() const;

private:
    // This channel's block in g_paramImage; empty for a channel index
    // outside 0..5.
    std::optional<MusicBlockSpan> LiveBlock() const;
    void WriteMain(MusicBlockSpan block) const;
    void WriteGate(MusicBlockSpan block) const;
    void WriteExtra(MusicBlockSpan block) const;
    void WriteXover(MusicBlockSpan block);
    void PushEqModeToBands();
    SliceWriteRequest Slice(int slot) const { return {RecordBlock::Music, m_index, slot}; }

    ChannelCurve m_curve;
    CKTVEQ m_eq;
    NameField m_name;
    std::uint8_t m_nameSlot = SLOT_MUSIC_NAME;
    int m_enabled = 1;
    int m_polarity = 0;
    int m_level = 600;
    int m_eqMode = 1;
    int m_levelOff = 0;
    int m_delay = 0;
    int m_mainSlot = SLOT_MAIN;
    int m_gateThreshold = 40;
    int m_gateSlot = SLOT_GATE;
    int m_extraValue = 500;
    int m_extraByte1 = 0;
    int m_extraByte2 = 0;
    int m_extraSlot = kMusicExtraSlot;
    std::atomic<int> m_mainChanged{0};
    std::atomic<int> m_nameChanged{0};
    std::atomic<int> m_gateChanged{0};
    std::atomic<int> m_extraChanged{0};
    int m_index = 0;
    ArgbColor m_color{255, 0, 0, 0};
    ArgbColor m_argbColor{255, 0, 0, 0};
    int m_allBypass = 0;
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
