#pragma once
// The parameter record of one of the device's eight outputs: name, level,
// on/off switch, polarity, delay, EQ mode with its band list and crossover,
// speaker role, limiter, compressor and the input-mix group.
//
// Every page edit goes through a setter. A setter stores the raw device
// value, copies it to the other outputs of the same link group where its
// group calls for that, and then assigns g_bDeviceOnline to the group's
// change mark, so an edit made offline is never queued (and clears a mark
// still pending from before). The change scan on the link worker takes a
// mark with exchange(0) and then packs the group into the output's block of
// g_paramImage; an edit that lands during the scan marks again and goes out
// with the next scan.
//
// The model knows no frames: a packer that is asked to send returns which
// slot (or the whole block) of the live image the caller should write, and
// the caller builds and queues the frame.
//
// Threads: setters, copies, loads, curves and texts run on the UI thread.
// Setters, copies and loads hold g_csData while they store; the packers
// hold it while they read the record and write the image, so the change
// scan may call them on the link worker. Getters read without the lock:
// only the UI thread writes the values they return.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/CurveColors.h"
#include "model/DataLock.h"
#include "model/KTVEQ.h"
#include "model/ParamImage.h"
#include "model/Rect.h"
#include "model/RecordArchive.h"
#include "model/RecordWrites.h"
#include "model/XoverRecord.h"

// Bands 0..9 are the ones the output page edits and bypasses as a group.
inline constexpr int OUTPUT_EQ_BANDS = 10;

// A curve colour without alpha, as the pages' painters take it.
struct RgbColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend constexpr bool operator==(const RgbColor&, const RgbColor&) = default;
};

// The compressor group in its slot layout: s16 threshold, s16 attack,
// s16 release, u8 ratio, u8 spare.
using CompBlock = std::array<std::uint8_t, kSlotSize>;
inline constexpr std::size_t COMP_THRESHOLD = 0;
inline constexpr std::size_t COMP_ATTACK = 2;
inline constexpr std::size_t COMP_RELEASE = 4;
inline constexpr std::size_t COMP_RATIO = 6;
inline constexpr std::size_t COMP_SPARE = 7;

struct LimBlock {
    std::int16_t threshold = 0;
    std::int16_t attack = 0;
    std::int16_t release = 0;

    friend constexpr bool operator==(const LimBlock&, const LimBlock&) = default;
};

class CKTV_OutData {
public:
    // Builds the band list: 31 peaking bands, a high-pass at 20 Hz and a
    // low-pass at 20000 Hz.
    CKTV_OutData();
    CKTV_OutData(const CKTV_OutData&) = delete;
    CKTV_OutData& operator=(const CKTV_OutData&) = delete;

    // --- Setters -------------------------------------------------------------
    // Main group; SetLevel, SetPolarity and SetEqMode copy the level and the
    // EQ mode (never the polarity, switch, delay or role) to the link group.
    void SetLevel(std::int16_t raw);
    void SetLevelOff(int off);
    void SetDelay(std::int16_t raw);
    void SetEnabled(std::uint8_t on);
    void SetPolarity(std::uint8_t polarity);
    void SetEqMode(std::uint8_t mode);
    // Compressor: all eight bytes go to the link group. An unchanged
    // threshold does nothing; the other three copy and mark even unchanged.
    void SetCompThreshold(std::int16_t raw);
    void SetCompAttack(std::int16_t raw);
    void SetCompRelease(std::int16_t raw);
    void SetCompRatio(std::uint8_t ratio);
    // Limiter: an unchanged value does nothing; else all three values go to
    // the link group.
    void SetLimThreshold(std::int16_t raw);
    void SetLimAttack(std::int16_t raw);
    void SetLimRelease(std::int16_t raw);
    // Input-mix group (kept, marked and filed; no write carries it).
    void SetInLeft(std::uint8_t v);
    void SetInRight(std::uint8_t v);
    void SetInExtra3(std::uint8_t v);
    void SetInExtra1(std::uint8_t v);
    void SetInExtra2(std::uint8_t v);
    void SetInBalance(std::uint8_t v);
    void SetMixSwitch(std::uint8_t v);
    void SetInLeftOff(int off);
    void SetInRightOff(int off);
    void SetInExtra1Off(int off);
    void SetInExtra2Off(int off);
    void SetInExtra3Off(int off);
    void SetName(std::string_view name);
    // Role and the role's default crossover (the crossover bands stamp
    // themselves). A code above 24 is stored but has no crossover: only the
    // high-pass drag mode is reset.
    void SetRole(std::uint8_t role);
    // Role and high-pass drag mode only; the crossover stays.
    void SetRoleOnly(std::uint8_t role);
    // Role, then both crossover filters from the record, each stamping.
    void SetRoleWithCrossover(std::uint8_t role, const XoverRecord& xover);
    // Role, and the main group marked for sending.
    void SetRoleMarked(std::uint8_t role);

    // --- Change marks ----------------------------------------------------------
    int IsNameChanged() const { return m_nameChanged.load(); }
    int IsMixChanged() const { return m_mixChanged.load(); }
    int IsMainChanged() const { return m_mainChanged.load(); }
    int IsLimChanged() const { return m_limChanged.load(); }
    int IsCompChanged() const { return m_compChanged.load(); }
    int IsSendWhole() const { return m_sendWhole.load(); }
    int IsSendFlag2() const { return m_sendFlag2.load(); }
    void SetNameChanged(int v) { m_nameChanged.store(v); }
    void SetMixChanged(int v) { m_mixChanged.store(v); }
    void SetMainChanged(int v) { m_mainChanged.store(v); }
    void SetLimChanged(int v) { m_limChanged.store(v); }
    void SetCompChanged(int v) { m_compChanged.store(v); }
    void SetSendWhole(int v) { m_sendWhole.store(v); }
    void SetSendFlag2(int v) { m_sendFlag2.store(v); }
    // The change scan takes a mark: true when it was set, and it is 0 now.
    bool TakeNameChanged() { return m_nameChanged.exchange(0) != 0; }
    bool TakeMainChanged() { return m_mainChanged.exchange(0) != 0; }
    bool TakeLimChanged() { return m_limChanged.exchange(0) != 0; }
    bool TakeCompChanged() { return m_compChanged.exchange(0) != 0; }
    bool TakeSendWhole() { return m_sendWhole.exchange(0) != 0; }
    bool TakeSendFlag2() { return m_sendFlag2.exchange(0) != 0; }
    // Mix, main, limiter and compressor marks := v (the name mark stays),
    // then every band steps its device frequency with stamp v.
    void SetAllChangeMarks(int v);
    // True when the high-pass or the low-pass is stamped; each stamped one
    // moves its device frequency one step (and drops its stamp once there).
    bool IsXoverChanged();

    // --- Getters ---------------------------------------------------------------
    std::string GetName() const;
    std::uint8_t GetPolarity() const { return m_polarity; }
    std::uint8_t IsEnabled() const { return m_enabled; }
    // 0 while the level is off, else the stored level.
    std::int16_t GetLevel() const { return m_levelOff != 0 ? std::int16_t{0} : m_level; }
    int GetLevelOff() const { return m_levelOff; }
    std::int16_t GetDelay() const { return m_delay; }
    std::uint8_t GetEqMode() const { return m_eqMode; }
    // The byte as stored; it may be any value when it came from the device
    // or a file (see RoleIndex before using it as an index).
    std::uint8_t GetRole() const { return m_role; }
    std::int16_t GetLimThreshold() const { return m_limThreshold; }
    std::int16_t GetLimAttack() const { return m_limAttack; }
    std::int16_t GetLimRelease() const { return m_limRelease; }
    std::int16_t GetCompThreshold() const { return m_compThreshold; }
    std::int16_t GetCompAttack() const { return m_compAttack; }
    std::int16_t GetCompRelease() const { return m_compRelease; }
    std::uint8_t GetCompRatio() const { return m_compRatio; }
    std::uint8_t GetInLeft() const { return m_inLeft; }
    std::uint8_t GetInRight() const { return m_inRight; }
    std::uint8_t GetInExtra1() const { return m_inExtra1; }
    std::uint8_t GetInExtra2() const { return m_inExtra2; }
    std::uint8_t GetInExtra3() const { return m_inExtra3; }
    std::uint8_t GetInBalance() const { return m_inBalance; }
    std::uint8_t GetMixSwitch() const { return m_mixSwitch; }
    int GetInLeftOff() const { return m_inLeftOff; }
    int GetInRightOff() const { return m_inRightOff; }
    int GetInExtra1Off() const { return m_inExtra1Off; }
    int GetInExtra2Off() const { return m_inExtra2Off; }
    int GetInExtra3Off() const { return m_inExtra3Off; }
    int GetAllBypass() const { return m_allBypass; }
    std::uint8_t GetIndex() const { return m_index; }
    RgbColor GetColor() const { return m_color; }
    ArgbColor GetArgbColor() const { return m_argbColor; }
    // The group in its 8-byte slot layout; no mark.
    CompBlock GetCompBlock() const;
    void SetCompBlock(const CompBlock& block);
    LimBlock GetLimBlock() const;
    void SetLimBlock(const LimBlock& block);

    // --- Bands -----------------------------------------------------------------
    CKTVEQ& GetEq() { return m_eq; }
    const CKTVEQ& GetEq() const { return m_eq; }
    // Band i (0..32); an index outside the list is a programming error.
    CFilter* GetBand(int i);
    CFilter& GetHighPass();
    CFilter& GetLowPass();
    int GetHighPassIndex() const { return m_eq.GetCount() - 2; }
    int GetLowPassIndex() const { return m_eq.GetCount() - 1; }
    int GetXoverSlotCode();
    int GetUsedBandCount() const { return OUTPUT_EQ_BANDS; }
    void SetBandsBypass(int on);
    // Stores and returns whether bands 0..9 are all bypassed.
    int UpdateAllBypass();
    // Rebuilds the band list (peaking bands 0..n, the two crossover filters).
    void BuildEq(int count, int slotCode, int dragMode, int highPassHz, int lowPassHz);

    // --- Packers (live image, output block m_index) ------------------------------
    // Write their slot; with send they return the slot write, else nothing.
    std::optional<SliceWriteRequest> PackMain(bool send);
    std::optional<SliceWriteRequest> PackXover(bool send);
    std::optional<SliceWriteRequest> PackComp(bool send);
    std::optional<SliceWriteRequest> PackLim(bool send);
    // Packs peaking band `band` (0..30) into its slot and returns the write
    // with sub byte `slot`; nothing for a band outside 0..30.
    std::optional<SliceWriteRequest> SendBand(int band, int slot);
    // The name slot as the image holds it; nothing is written into it.
    SliceWriteRequest SendName() const;
    // The crossover slot from the filters' set frequencies; each crossover
    // filter's device frequency becomes that value and its stamp clears.
    SliceWriteRequest SendXoverFromBandFreq();
    // The crossover slot bytes (device frequencies) without touching the image.
    void PackXoverTo(XoverRecord& record) const;
    // Bands, main, crossover, compressor and limiter. The name slot (and with
    // it output 0's data-lock record) and slot 33 stay as the image holds them.
    void PackToImage();
    // PackToImage plus the name, then the whole block for `preset`. Output 0
    // never writes its name: its name slot is the image's data-lock record.
    // A name longer than 7 characters leaves the slot as it was.
    BlockWriteRequest PackAndSendBlock(int preset);
    // PackAndSendBlock(0) when a data-lock code is given, else nothing.
    std::optional<BlockWriteRequest> SendBlockIfLocked(std::string_view lockCode);
    // The scan's second block flag has no write.
    std::optional<SliceWriteRequest> SendFlag2Action() { return std::nullopt; }

    // --- Loaders -------------------------------------------------------------------
    // Bands 0..30, main, crossover, compressor and limiter from a 296-byte
    // output block. The name and slot 33 are not read; no record mark changes
    // and every loaded band ends unstamped.
    void UnpackFromImage(std::span<const std::uint8_t, kOutputBlockSize> block);
    void UnpackMain(std::span<const std::uint8_t, kSlotSize> slot);
    void UnpackXover(std::span<const std::uint8_t, kSlotSize> slot);

    // --- Archive ---------------------------------------------------------------------
    // Name, then enabled, polarity, level, delay, role, left, right, extra 3,
    // balance, limiter attack, threshold, release, all-bypass, then the band
    // list. A load that runs out or meets a bad band changes nothing.
    template <class Archive>
    bool Serialize(Archive& ar);

    // --- Curves for the response graph -------------------------------------------
    void SetCurveRect(const Rect& rect);
    void UpdateCurve();
    void UpdateLevelOffset();
    void UpdateBandCurve(int band);
    const std::array<Point, kResponsePoints>& GetCurve() const { return m_curve; }
    const std::array<PointF, kResponsePoints>& GetCurve2() const { return m_curve2; }
    int GetLevelY() const { return m_levelY; }
    int GetGraphHeight() const { return m_graphHeight; }
    int GetGraphWidth() const { return m_graphWidth; }

    // --- Copies ------------------------------------------------------------------------
    // Band list, level, EQ mode, compressor and limiter; no mark changes (the
    // caller packs and sends).
    void CopySoundFrom(const CKTV_OutData& source);
    void CopyFrom(const CKTV_OutData& source);
    // Left, right, extra 3, extra 2 := bytes 0..3, each off flag := (value == 0).
    void SetMixBytes(std::span<const std::uint8_t, 4> bytes);

    // --- Set by the list ---------------------------------------------------------------
    // An index outside 0..7 is ignored: the index addresses the image block.
    void SetChannelIndex(int index);
    void SetColor(RgbColor color) { m_color = color; }
    void SetArgbColor(ArgbColor color) { m_argbColor = color; }

    // --- Value texts (UTF-8) --------------------------------------------------------------
    std::string LevelText() const;
    std::string PolarityText() const;
    std::string EnabledText() const;
    std::string DelayText() const;
    std::string LimThresholdText() const;
    std::string LimAttackText() const;
    std::string LimReleaseText() const;
    std::string MixSwitchBitText(int bit) const;
    std::string MixSwitchBit0Text() const { return MixSwitchBitText(0); }
    std::string MixSwitchBit1Text() const { return MixSwitchBitText(1); }
    std::string MixSwitchBit2Text() const { return MixSwitchBitText(2); }
    std::string MixSwitchBit3Text() const { return MixSwitchBitText(3); }
    std::string MixSwitchBit4Text() const { return MixSwitchBitText(4); }
    std::string InLeftText() const;
    std::string InRightText() const;
    std::string InExtra3Text() const;
    std::string InExtra1Text() const;
    std::string InExtra2Text() const;
    std::string InBalanceText() const;
    std::string InLeftOnText() const;
    std::string InRightOnText() const;
    std::string EmptyText1() const { return {}; }
    std::string EmptyText2() const { return {}; }

private:
    // Fixed part of the archive record (after the name, before the bands).
    static constexpr std::size_t kSerialFieldsSize = 21;
    using SerialFields = std::array<std::uint8_t, kSerialFieldsSize>;
    SerialFields StoreSerialFields() const;
    void LoadSerialFields(std::string name, const SerialFields& fields);

    // All of these run with g_csData held.
    std::span<std::uint8_t, kOutputBlockSize> LiveBlockLocked() const;
    void PushEqModeLocked();
    void ApplyRoleCrossoverLocked(std::uint8_t role);
    void PackBandsLocked(std::span<std::uint8_t, kOutputBlockSize> block) const;
    void PackMainLocked(std::span<std::uint8_t, kOutputBlockSize> block) const;
    void PackXoverLocked(std::span<std::uint8_t, kOutputBlockSize> block) const;
    SliceWriteRequest SliceOf(int slot) const { return {RecordBlock::Output, m_index, slot}; }
    void PackCompLocked(std::span<std::uint8_t, kOutputBlockSize> block) const;
    void PackLimLocked(std::span<std::uint8_t, kOutputBlockSize> block) const;
    void SetCompBlockLocked(const CompBlock& block);

    // Link-group copies: run `apply` on every other output record whose
    // link-group id equals this output's, in output order.
    template <class Apply>
    void ForEachLinkedLocked(Apply apply);
    // The shape of every marking setter: under g_csData, `store` writes the
    // values, `copyToLinked` (when given) hands the group to the linked
    // outputs, then mark := g_bDeviceOnline.
    using LinkCopy = void (CKTV_OutData::*)();
    template <class Store>
    void EditGroup(std::atomic<int>& mark, LinkCopy copyToLinked, Store store);
    template <class T, class V>
    void SetGroupValue(T& member, V value, std::atomic<int>& mark, LinkCopy copyToLinked = nullptr);
    // The same, but a value the member already holds changes nothing: no
    // copy and no mark.
    template <class T, class V>
    void SetGroupValueIfChanged(T& member, V value, std::atomic<int>& mark, LinkCopy copyToLinked = nullptr);
    void CopyMainToLinkedLocked();
    void CopyCompToLinkedLocked();
    void CopyLimToLinkedLocked();
    void CopyMixToLinkedLocked();

    std::array<Point, kResponsePoints> m_curve{};
    std::array<PointF, kResponsePoints> m_curve2{};
    int m_levelY = 0;
    int m_graphHeight = 0;
    int m_graphWidth = 0;
    std::string m_name;
    CKTVEQ m_eq;
    std::uint8_t m_polarity = 0;
    std::uint8_t m_enabled = 1;
    std::int16_t m_level = 600;
    int m_levelOff = 0;
    std::int16_t m_delay = 0;
    std::uint8_t m_eqMode = 0;
    std::uint8_t m_role = 0;
    std::int16_t m_limThreshold = 420;
    std::int16_t m_limAttack = 56;
    std::int16_t m_limRelease = 100;
    std::int16_t m_compThreshold = 300;
    std::int16_t m_compAttack = 56;
    std::int16_t m_compRelease = 100;
    std::uint8_t m_compRatio = 1;
    std::uint8_t m_compSpare = 0; // travels with the compressor group
    std::uint8_t m_inLeft = 50;
    std::uint8_t m_inRight = 50;
    std::uint8_t m_inExtra1 = 50;
    std::uint8_t m_inExtra2 = 40;
    std::uint8_t m_inExtra3 = 80;
    std::uint8_t m_inBalance = 50;
    std::uint8_t m_mixSwitch = 16;
    int m_inLeftOff = 1;
    int m_inRightOff = 1;
    int m_inExtra1Off = 0;
    int m_inExtra2Off = 0;
    int m_inExtra3Off = 0;
    std::atomic<int> m_nameChanged{0};
    std::atomic<int> m_mixChanged{0};
    std::atomic<int> m_mainChanged{0};
    std::atomic<int> m_limChanged{0};
    std::atomic<int> m_compChanged{0};
    std::uint8_t m_index = 0;
    RgbColor m_color;
    ArgbColor m_argbColor{255, 0, 0, 0};
    int m_allBypass = 0;
    std::atomic<int> m_sendWhole{0};
    std::atomic<int> m_sendFlag2{0};
};

template <class Archive>
bool CKTV_OutData::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        std::string name;
        SerialFields fields{};
        {
            DataLockGuard lock(g_csData);
            name = m_name;
            fields = StoreSerialFields();
        }
        record_archive::PutText(ar, name);
        ar.Write(std::span<const std::uint8_t>(fields));
        return m_eq.Serialize(ar);
    }
    std::string name;
    SerialFields fields{};
    if (!record_archive::GetText(ar, name) || !ar.Read(std::span<std::uint8_t>(fields)))
        return false;
    // The band list refuses a short or bad load without changing anything,
    // so the fields are taken only once it has succeeded.
    if (!m_eq.Serialize(ar))
        return false;
    LoadSerialFields(std::move(name), fields);
    return true;
}
