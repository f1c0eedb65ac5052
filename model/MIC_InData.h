#pragma once
// The record of the microphone input channel: an 8-character name, level
// step, gain, switch, polarity, delay, EQ mode, nine bands (a low shelf,
// seven peaking bands, a high shelf) with a high-pass/low-pass pair, the
// gate threshold and a further three-value group, with four change marks.
//
// The record is loaded from and packed into the microphone block of
// g_paramImage with the whole set; the change scan does not visit it. Its
// setters and slot writes follow the music record's rules all the same:
// store, then mark := g_bDeviceOnline; packers write the live image and
// return the slot write for the caller to send.
//
// Threads: UI thread; values and image bytes are touched under g_csData,
// marks are atomics.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/DataLock.h"
#include "model/InputChannelData.h"
#include "model/ParamImage.h"
#include "model/RecordArchive.h"
#include "model/RecordWrites.h"

using MicBlockSpan = std::span<std::uint8_t, kMicBlockSize>;
using ConstMicBlockSpan = std::span<const std::uint8_t, kMicBlockSize>;

// The switch, polarity, delay, gate, further bytes, marks, curve and the
// shared texts come from CInputChannelData.
class CMIC_InData final : public CInputChannelData {
public:
    // Bands 0..8, then the high-pass (9) and the low-pass (10).
    static constexpr int kEqBands = kMicBandCount;
    static constexpr int kHighPassIndex = kEqBands;
    static constexpr int kLowPassIndex = kEqBands + 1;
    static constexpr std::size_t kNameLength = NameField::kSize;

    CMIC_InData();
    CMIC_InData(const CMIC_InData&) = delete;
    CMIC_InData& operator=(const CMIC_InData&) = delete;

    // --- Setters that mark ---------------------------------------------------
    // Its first 8 characters; the device field holds at most 7.
    void SetName(std::string_view name);
    // Main group (slot 9).
    void SetLevelStep(int step);
    void SetGain(int raw); // also m_gainOff := (raw == 0)
    void SetGainOff(int off);
    void SetEqMode(int mode); // a plain value: the bands keep their own flag
    // Further group (slot 12); the gate (slot 11) and the further bytes are
    // set through the shared record.
    void SetExtraValue(std::int16_t value);

    // --- Plain setters (each stores the low byte of a slot) -------------------
    void SetNameSlot(int slot);
    void SetMainSlot(int slot);
    void SetGateSlot(int slot);
    void SetExtraSlot(int slot);
    void SetChannelIndex(std::uint8_t index);
    // count + 1 bands and the crossover pair with `slotCode`; the low-pass
    // always at 20000 Hz.
    void BuildEq(int count, int slotCode, int lowPassHz);

    // --- Change marks --------------------------------------------------------
    int GetMainChanged() const { return m_mainChanged.load(); }
    int GetGateChanged() const { return m_gateChanged.load(); }

    // --- Getters -------------------------------------------------------------
    // GetName gives at most 8 characters, up to a NUL; NameFits is false when
    // the name has 8 characters and was not loaded as it stands from the image.
    int GetLevelStep() const { return m_levelStep; }
    int GetGain() const;          // 0 while m_gainOff
    int GetRawGain() const { return m_gain; }
    int GetGainOff() const { return m_gainOff; }
    // Only ever set from 16-bit values.
    std::int16_t GetExtraValue() const { return static_cast<std::int16_t>(m_extraValue); }
    int GetNameSlot() const { return m_nameSlot; }
    std::uint8_t GetChannelIndex() const { return m_index; }

    // --- Bands ---------------------------------------------------------------
    int GetBandCount() const { return m_eq.GetCount(); }
    // Group bypass of all 11 filters, crossover included.
    void SetBandsBypass(bool on);
    // 1 when all 11 filters are bypassed.
    int UpdateAllBypass();

    // The name, gain, delay and bands of `source`; no mark changes.
    void CopyFrom(const CMIC_InData& source);

    // --- Packing into the live image -----------------------------------------
    // (PackMain, PackGate, PackExtra, PackXover and SendBand, for bands
    // 0..8, are the channel record's.)
    // Slot 13. Nothing to send when the name does not fit (the caller says
    // "Char len error!"); the slot then stays as it was.
    std::optional<SliceWriteRequest> SendName(bool send);
    // Bands, name, main, crossover, further group, gate. False when the
    // name did not fit; everything else is written and the name slot keeps
    // what it held.
    bool PackToImage();
    bool PackToBlock(MicBlockSpan block);
    // PackToImage, then the whole-block write from the live image. A name
    // that does not fit keeps the old name bytes; the caller asks NameFits
    // and tells the user.
    std::optional<BlockWriteRequest> PackAndSendBlock(int preset);

    // --- Loading ---------------------------------------------------------------
    // The whole 112-byte block; no mark changes and the bands end unstamped.
    void UnpackFromImage(ConstMicBlockSpan block);
    void SetMainValues(std::span<const std::uint8_t, kSlotSize> slot);

    // --- Archive ---------------------------------------------------------------
    // The name, level step, switch, polarity, EQ mode, gain, delay, gate
    // threshold (32-bit), the further value (16-bit), its two bytes and the
    // all-bypass flag (32-bit), then the band list. A load that runs out of
    // data or meets a bad band record changes nothing and fails.
    template <class Archive>
    bool Serialize(Archive& ar);

    // --- Parameter report texts ----------------------------------------------------
    std::string LevelStepText() const;
    std::string GainText() const;

private:
    MicBlockSpan LiveBlock() const;
    std::span<std::uint8_t> LiveBytes() const override;
    void WriteMainSlot(ParamSlot slot) const override;
    void ApplyMainValues(std::span<const std::uint8_t, kSlotSize> slot);
    SliceWriteRequest Slice(int slot) const override { return {RecordBlock::Mic, m_index, slot}; }

    int m_nameSlot = SLOT_MIC_NAME;
    int m_levelStep = 0;
    int m_gain = 400;
    int m_gainOff = 0;
    std::uint8_t m_index = 0;
};

template <class Archive>
bool CMIC_InData::Serialize(Archive& ar)
{
    namespace ra = record_archive;
    if (ar.IsStoring()) {
        std::array<std::int32_t, 7> head{};
        std::int16_t extraValue = 0;
        std::array<std::int32_t, 3> tail{};
        {
            DataLockGuard lock(g_csData);
            ra::PutText(ar, m_name.Get());
            head = {m_levelStep, m_enabled, m_polarity, m_eqMode, m_gain, m_delay, m_gateThreshold};
            extraValue = static_cast<std::int16_t>(m_extraValue);
            tail = {m_extraByte1, m_extraByte2, m_allBypass};
        }
        for (std::int32_t v : head)
            ra::PutI32(ar, v);
        ra::PutI16(ar, extraValue);
        for (std::int32_t v : tail)
            ra::PutI32(ar, v);
        return m_eq.Serialize(ar);
    }
    std::string name;
    std::array<std::int32_t, 7> head{};
    std::int16_t extraValue = 0;
    std::array<std::int32_t, 3> tail{};
    if (!ra::GetText(ar, name))
        return false;
    for (std::int32_t& v : head) {
        if (!ra::GetI32(ar, v))
            return false;
    }
    if (!ra::GetI16(ar, extraValue))
        return false;
    for (std::int32_t& v : tail) {
        if (!ra::GetI32(ar, v))
            return false;
    }
    if (!m_eq.Serialize(ar))
        return false;
    DataLockGuard lock(g_csData);
    m_name.Set(name.substr(0, kNameLength));
    m_levelStep = head[0];
    m_enabled = head[1];
    m_polarity = head[2];
    m_eqMode = head[3];
    m_gain = head[4];
    m_delay = head[5];
    m_gateThreshold = head[6];
    m_extraValue = extraValue;
    m_extraByte1 = tail[0];
    m_extraByte2 = tail[1];
    m_allBypass = tail[2];
    m_gainOff = m_gain == 0 ? 1 : 0;
    return true;
}
