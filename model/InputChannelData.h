#pragma once
// What the microphone record and the music records hold alike: the EQ and
// its response curve, the name field, switch, polarity, EQ mode and delay of
// the main group, the gate threshold, the further three-value group, the
// four change marks, the slot codes the writes name, the colours and the
// all-bypass flag, with the setters, getters, slot loads, packers, curve and
// report texts that treat them the same way in both.
//
// Each record keeps what is its own: its block and its layout (which slot
// holds what, handed to this class as a StripLayout), the main slot's bytes,
// level or gain, its name rules, channel index, band counts and the archive
// order.
//
// Setters store, then mark := g_bDeviceOnline under g_csData; marks are
// atomics. Values from the device are stored as they come.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/ChannelCurve.h"
#include "model/CurveColors.h"
#include "model/KTVEQ.h"
#include "model/NameField.h"
#include "model/ParamImage.h"
#include "model/RecordWrites.h"
#include "model/Rect.h"

class CInputChannelData {
public:
    CInputChannelData(const CInputChannelData&) = delete;
    CInputChannelData& operator=(const CInputChannelData&) = delete;

    // --- Setters that mark ---------------------------------------------------
    // Main group.
    void SetEnabled(int on);
    void SetPolarity(int polarity);
    void SetDelay(int raw);
    // Gate group.
    void SetGateThreshold(int raw);
    // Further group.
    void SetExtraByte1(int value);
    void SetExtraByte2(int value);

    // --- Plain setters -------------------------------------------------------
    void SetColor(ArgbColor color);
    void SetArgbColor(ArgbColor color);

    // --- Change marks --------------------------------------------------------
    int GetNameChanged() const { return m_nameChanged.load(); }
    int GetExtraChanged() const { return m_extraChanged.load(); }
    void SetMainChanged(int v) { m_mainChanged.store(v); }
    void SetNameChanged(int v) { m_nameChanged.store(v); }
    void SetGateChanged(int v) { m_gateChanged.store(v); }
    void SetExtraChanged(int v) { m_extraChanged.store(v); }
    // The four marks := v, then one follower step with v on every band,
    // the crossover pair included.
    void SetAllChangeMarks(int v);
    // The crossover test of the change scan on the high-pass and low-pass.
    bool IsXoverChanged();

    // --- Getters -------------------------------------------------------------
    std::string GetName() const;
    // False when the name is too long for the device's field and was not
    // loaded as it stands from the image.
    bool NameFits() const;
    int GetEnabled() const { return m_enabled; }
    int GetPolarity() const { return m_polarity; }
    int GetEqMode() const { return m_eqMode; }
    int GetDelay() const { return m_delay; }
    int GetGateThreshold() const { return m_gateThreshold; }
    int GetExtraByte1() const { return m_extraByte1; }
    int GetExtraByte2() const { return m_extraByte2; }
    int GetMainSlot() const { return m_mainSlot; }
    int GetGateSlot() const { return m_gateSlot; }
    int GetExtraSlot() const { return m_extraSlot; }
    ArgbColor GetColor() const { return m_color; }
    ArgbColor GetArgbColor() const { return m_argbColor; }
    int GetAllBypass() const { return m_allBypass; }

    // --- Bands ---------------------------------------------------------------
    CKTVEQ& GetEq() { return m_eq; }
    const CKTVEQ& GetEq() const { return m_eq; }
    CFilter* GetBand(int i) { return m_eq.GetAt(i); } // null outside the list
    CFilter* GetHighPass() { return m_eq.GetHighPass(); }
    CFilter* GetLowPass() { return m_eq.GetLowPass(); }

    // --- Packing into the live image -----------------------------------------
    // Each writes its slot of this record's block in g_paramImage; with
    // `send` it returns the slot write for the caller to queue. Nothing
    // when the record has no block.
    std::optional<SliceWriteRequest> PackMain(bool send) { return PackSlot(StripSlot::Main, send); }
    std::optional<SliceWriteRequest> PackGate(bool send) { return PackSlot(StripSlot::Gate, send); }
    std::optional<SliceWriteRequest> PackExtra(bool send) { return PackSlot(StripSlot::Extra, send); }
    std::optional<SliceWriteRequest> PackXover(bool send) { return PackSlot(StripSlot::Xover, send); }
    // Band `band` into the slot of the same index; the write names `slot`
    // (the band's slot code). Nothing for an index outside the block's
    // peaking bands.
    std::optional<SliceWriteRequest> SendBand(int band, int slot);

    // --- Loading ---------------------------------------------------------------
    // Frequency and device frequency take the same value, so both filters
    // end unstamped.
    void UnpackXover(std::span<const std::uint8_t, kSlotSize> slot);
    void SetGateFromSlot(std::span<const std::uint8_t, kSlotSize> slot);
    void SetExtraFromSlot(std::span<const std::uint8_t, kSlotSize> slot);

    // --- Curve for the response graph --------------------------------------------
    // Until SetCurveRect gives the plot, the size is 0 x 0 and UpdateCurve
    // yields a flat line on the plot's top margin.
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
    std::string PolarityText() const;
    std::string EnabledText() const;
    std::string DelayText() const;
    std::string ExtraValueText() const;
    std::string GateThresholdText() const;

protected:
    // Where a record's block keeps each group (slot indices), and how many
    // band slots it has.
    struct StripLayout {
        int main;
        int gate;
        int extra;
        int xover;
        int name;
        int bandSlots;
    };

    // The layout of the record's block; the main, gate and further-group
    // writes name its slots at first.
    explicit CInputChannelData(const StripLayout& layout);
    ~CInputChannelData() = default;

    // The record's own, under g_csData: its live block (empty when it has
    // none), its main slot's bytes and the write of one of its slots.
    virtual std::span<std::uint8_t> LiveBytes() const = 0;
    virtual void WriteMainSlot(ParamSlot slot) const = 0;
    virtual SliceWriteRequest Slice(int slot) const = 0;

    // Bands, name, main, crossover, further group, gate into `block`.
    // False when the name did not fit; everything else is written and the
    // name slot keeps what it held.
    bool PackStrip(std::span<std::uint8_t> block);

    const StripLayout m_layout;

    ChannelCurve m_curve;
    CKTVEQ m_eq;
    NameField m_name;
    int m_enabled = 1;
    int m_polarity = 0;
    int m_eqMode = 1;
    int m_delay = 0;
    int m_mainSlot;
    int m_gateThreshold = 40;
    int m_gateSlot;
    // The device keeps a signed 16-bit value; the record holds it as given.
    int m_extraValue = 500;
    int m_extraByte1 = 0;
    int m_extraByte2 = 0;
    int m_extraSlot;
    std::atomic<int> m_mainChanged{0};
    std::atomic<int> m_nameChanged{0};
    std::atomic<int> m_gateChanged{0};
    std::atomic<int> m_extraChanged{0};
    ArgbColor m_color{255, 0, 0, 0};
    ArgbColor m_argbColor{255, 0, 0, 0};
    int m_allBypass = 0;

private:
    enum class StripSlot { Main, Gate, Extra, Xover };
    std::optional<SliceWriteRequest> PackSlot(StripSlot which, bool send);
    // Caller holds g_csData.
    void WriteSlot(StripSlot which, std::span<std::uint8_t> block);
};
