#pragma once
// The record of the device's effect block: a name, the echo group, the
// reverb group and a small EQ chain of its own (three bands with a
// high-pass and a low-pass).
//
// It is filled from the effect block of received live data, packed back
// into the image with the whole set and drawn by the response graph. No
// page edits it and the change scan does not visit it; its setters, send
// operations and texts follow the other records' rules all the same:
// setters store, then mark := g_bDeviceOnline; send operations pack into
// the live image and return the slot write for the caller to queue.
//
// The send operations name the slots where the data lies in the image
// (crossover 15, echo 16, reverb 17, name 18), so a slot write always
// carries the bytes it claims to.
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

#include "model/ChannelCurve.h"
#include "model/CurveColors.h"
#include "model/DataLock.h"
#include "model/KTVEQ.h"
#include "model/NameField.h"
#include "model/ParamImage.h"
#include "model/RecordArchive.h"
#include "model/RecordWrites.h"
#include "model/Rect.h"

using EffectBlockSpan = std::span<std::uint8_t, kEffectBlockSize>;
using ConstEffectBlockSpan = std::span<const std::uint8_t, kEffectBlockSize>;

// Slots of the effect block (0..2 are the EQ bands; 3..14 are not the record's).
inline constexpr int kEffectBandCount = 3;
inline constexpr int kEffectXoverSlot = 15;
inline constexpr int kEffectEchoSlot = 16;
inline constexpr int kEffectReverbSlot = 17;
inline constexpr int kEffectNameSlot = 18;

// The eleven values of the two groups. The first ten are in archive order.
enum class EffectValue : std::size_t {
    EchoPan,
    EchoDelay,
    EchoLevel,
    EchoRepeat,
    EchoValue,
    ReverbTime,
    ReverbLevel,
    ReverbValue,
    ReverbMix,
    ReverbDelay,
    ReverbExtra,
};
inline constexpr std::size_t kEffectValueCount = 11;

class CEffect_Data {
public:
    // Bands 0..2, then the high-pass (3) and the low-pass (4).
    static constexpr int kHighPassIndex = kEffectBandCount;
    static constexpr int kLowPassIndex = kEffectBandCount + 1;

    CEffect_Data();
    CEffect_Data(const CEffect_Data&) = delete;
    CEffect_Data& operator=(const CEffect_Data&) = delete;

    // --- Setters that mark ---------------------------------------------------
    void SetName(std::string name); // at most 7 characters reach the device
    // Any of the eleven values; marks the echo or the reverb group.
    void SetValue(EffectValue which, int value);
    void SetEchoPan(int v) { SetValue(EffectValue::EchoPan, v); }
    void SetEchoDelay(int v) { SetValue(EffectValue::EchoDelay, v); }
    void SetEchoRepeat(int v) { SetValue(EffectValue::EchoRepeat, v); }
    void SetEchoValue(int v) { SetValue(EffectValue::EchoValue, v); }
    void SetEchoLevel(int v) { SetValue(EffectValue::EchoLevel, v); }
    void SetReverbExtra(int v) { SetValue(EffectValue::ReverbExtra, v); }
    void SetReverbTime(int v) { SetValue(EffectValue::ReverbTime, v); }
    void SetReverbLevel(int v) { SetValue(EffectValue::ReverbLevel, v); }
    void SetReverbValue(int v) { SetValue(EffectValue::ReverbValue, v); }
    void SetReverbMix(int v) { SetValue(EffectValue::ReverbMix, v); }
    void SetReverbDelay(int v) { SetValue(EffectValue::ReverbDelay, v); }

    // --- Plain setters -------------------------------------------------------
    void SetNameSlot(int slot);
    void SetEchoSlot(int slot);
    void SetReverbSlot(int slot);
    void SetNameChanged(int v) { m_nameChanged.store(v); }
    void SetEchoChanged(int v) { m_echoChanged.store(v); }
    void SetReverbChanged(int v) { m_reverbChanged.store(v); }
    void SetIndex(std::uint8_t index);
    void SetCurveParam(int v) { m_curveParam = v; }
    void SetCurveColor(ArgbColor color) { m_curveColor = color; }
    // The three marks := v, then one follower step with v on every filter.
    void SetChangeStamps(int v);

    // --- Getters -------------------------------------------------------------
    std::string GetName() const;
    int GetValue(EffectValue which) const;
    int GetEchoPan() const { return GetValue(EffectValue::EchoPan); }
    int GetEchoDelay() const { return GetValue(EffectValue::EchoDelay); }
    int GetEchoRepeat() const { return GetValue(EffectValue::EchoRepeat); }
    int GetEchoValue() const { return GetValue(EffectValue::EchoValue); }
    int GetEchoLevel() const { return GetValue(EffectValue::EchoLevel); }
    int GetReverbExtra() const { return GetValue(EffectValue::ReverbExtra); }
    int GetReverbTime() const { return GetValue(EffectValue::ReverbTime); }
    int GetReverbLevel() const { return GetValue(EffectValue::ReverbLevel); }
    int GetReverbValue() const { return GetValue(EffectValue::ReverbValue); }
    int GetReverbMix() const { return GetValue(EffectValue::ReverbMix); }
    int GetReverbDelay() const { return GetValue(EffectValue::ReverbDelay); }
    int GetNameSlot() const { return m_nameSlot; }
    int GetEchoSlot() const { return m_echoSlot; }
    int GetReverbSlot() const { return m_reverbSlot; }
    int GetNameChanged() const { return m_nameChanged.load(); }
    int GetEchoChanged() const { return m_echoChanged.load(); }
    int GetReverbChanged() const { return m_reverbChanged.load(); }
    std::uint8_t GetIndex() const { return m_index; }
    int GetCurveParam() const { return m_curveParam; }
    ArgbColor GetCurveColor() const { return m_curveColor; }
    int GetAllBypass() const { return m_allBypass; }
    int GetGraphWidth() const { return m_curve.GetGraphWidth(); }
    int GetGraphHeight() const { return m_curve.GetGraphHeight(); }
    const std::array<Point, kResponsePoints>& GetCurve() const { return m_curve.GetCurve(); }
    const std::array<PointF, kResponsePoints>& GetCurveF() const { return m_curve.GetCurveF(); }

    // --- Bands ---------------------------------------------------------------
    CKTVEQ& GetEQ() { return m_eq; }
    const CKTVEQ& GetEQ() const { return m_eq; }
    CFilter* GetBand(int i) { return m_eq.GetAt(i); } // null outside the list
    CFilter* GetHighPass() { return m_eq.GetHighPass(); }
    CFilter* GetLowPass() { return m_eq.GetLowPass(); }
    // Group bypass of every filter, crossover included.
    void SetGroupBypass(bool on);
    // 1 when every filter (crossover included) is bypassed.
    int UpdateAllBypass();
    // The crossover test of a change scan: steps each stamped crossover
    // filter once and tells whether either was stamped.
    bool IsXoverChanged();

    // --- Loading and packing -------------------------------------------------
    // The record from a 152-byte effect block: name, the eleven values,
    // crossover, bands 0..2. Marks untouched; the filters end unstamped.
    void LoadFromDevice(ConstEffectBlockSpan block);
    void UnpackXover(std::span<const std::uint8_t, kSlotSize> slot);
    // Name, both groups, bands 0..2 and the crossover into the effect block
    // of g_paramImage; queues nothing. False when the name did not fit:
    // everything else is written and the name slot keeps what it held.
    bool PackToImage();
    bool PackToBlock(EffectBlockSpan block);
    bool NameFits() const;
    // Each writes its slot of the live effect block and returns the write
    // (the crossover only with `send`).
    std::optional<SliceWriteRequest> PackXover(bool send);
    std::optional<SliceWriteRequest> SendName(); // nothing when the name does not fit
    SliceWriteRequest SendEcho();
    SliceWriteRequest SendReverb();
    // Band k (0..2) into slot k; the write names `slot`.
    std::optional<SliceWriteRequest> SendBand(int band, int slot);
    // PackToImage, then the whole-block write from the live image.
    BlockWriteRequest PackAndSendBlock(int preset);

    // --- Curve for the response graph ----------------------------------------
    void SetCurveRect(const Rect& plot);
    void ComputeCurve();

    // --- Archive ---------------------------------------------------------------
    // The name, the ten values of the groups but the reverb's extra value,
    // the all-bypass flag (32-bit each), then the band list. A load that runs
    // out of data or meets a bad band record changes nothing and fails.
    template <class Archive>
    bool Serialize(Archive& ar);

    // --- Value texts of the parameter report -----------------------------------
    std::string FormatEchoPan() const;
    std::string FormatEchoLevel() const;
    std::string FormatEchoDelay() const;
    std::string FormatEchoRepeat() const;
    std::string FormatEchoValue() const;
    std::string FormatReverbTime() const;
    std::string FormatReverbLevel() const;
    std::string FormatReverbValue() const;
    std::string FormatReverbDelay() const;
    std::string FormatReverbMix() const;
    std::string FormatReverbExtra() const;

private:
    static constexpr std::size_t kArchivedValues = 10; // EchoPan .. ReverbDelay

    void WriteGroup(EffectBlockSpan block, int slot) const;
    void WriteXover(EffectBlockSpan block);
    SliceWriteRequest Slice(int slot) const { return {RecordBlock::Effect, m_index, slot}; }

    NameField m_name;
    int m_nameSlot = kEffectNameSlot;
    std::array<int, kEffectValueCount> m_values{};
    int m_echoSlot = kEffectEchoSlot;
    int m_reverbSlot = kEffectReverbSlot;
    CKTVEQ m_eq;
    ChannelCurve m_curve;
    std::uint8_t m_index = 0;
    int m_curveParam = 255;
    ArgbColor m_curveColor = g_colorEffectCurve;
    int m_allBypass = 0;
    std::atomic<int> m_nameChanged{0};
    std::atomic<int> m_echoChanged{0};
    std::atomic<int> m_reverbChanged{0};
};

template <class Archive>
bool CEffect_Data::Serialize(Archive& ar)
{
    namespace ra = record_archive;
    if (ar.IsStoring()) {
        std::array<std::int32_t, kArchivedValues + 1> values{};
        {
            DataLockGuard lock(g_csData);
            ra::PutText(ar, m_name.Get());
            for (std::size_t i = 0; i < kArchivedValues; ++i)
                values[i] = m_values[i];
            values[kArchivedValues] = m_allBypass;
        }
        for (std::int32_t v : values)
            ra::PutI32(ar, v);
        return m_eq.Serialize(ar);
    }
    std::string name;
    std::array<std::int32_t, kArchivedValues + 1> values{};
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
    for (std::size_t i = 0; i < kArchivedValues; ++i)
        m_values[i] = values[i];
    m_allBypass = values[kArchivedValues];
    return true;
}
