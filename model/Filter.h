#pragma once
// One filter of a channel's chain: a parametric EQ band, a shelf, or the
// crossover high-pass or low-pass. It keeps its parameters in the units the
// user edits, converts them to the device's codes, computes its own 241-point
// response for the graph and carries the change stamp that the change scan
// turns into one device write.
//
// Threads: every setter runs on the UI thread and holds g_csData while it
// stores values and stamps. The link worker's change scan holds g_csData
// while it calls StepDeviceFreq and reads the packed values (getters); the
// getters themselves take no lock, except GetDeviceFreq, whose field the
// worker writes. The owner control is told of changes after the lock is
// released. The placement getters (point, caption, handles) take the lock
// too: they work out a placement asked for since they were last read.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "model/FilterCodes.h"
#include "model/FilterResponse.h"
#include "model/Rect.h"

inline constexpr int kResponsePoints = 241;
inline constexpr int kCurvePolygonPoints = kResponsePoints + 2;
// Bytes of one filter in a serialised band list.
inline constexpr std::size_t kFilterRecordSize = 48;

// The control a page binds to a band (its gain fader). The model knows no
// widgets: the page fills in what the fader should do.
struct FilterOwnerControl {
    std::function<void(int gainCode)> setValue;  // the band point was dragged
    std::function<void(int hz)> setFrequency;    // a crossover frequency was set with follow
};

class CFilter {
public:
    CFilter();
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;

    // --- Queries -----------------------------------------------------------
    int GetType() const { return m_type; }
    int GetFreq() const { return m_freq; }
    int GetFreqValue() const { return m_freq; }
    int GetDeviceFreq() const;
    double GetGain() const { return m_gain; }
    double GetBandwidth() const { return m_bandwidth; }
    int GetFamily() const { return m_family; }
    int GetSlope() const { return m_slope; }
    int GetDragMode() const { return m_dragMode; }
    int GetDrawMode() const { return m_drawMode; }
    int GetChangeStamp() const { return m_changeStamp.load(); }
    int GetIndex() const { return m_index; }
    int GetSlotCode() const { return m_slotCode; }
    int GetGraphFlag() const { return m_geqMode; }
    int GetSlopeTextStyle() const { return m_slopeTextStyle; }
    int GetBypass() const { return m_bypass; }
    int GetGroupBypass() const { return m_groupBypass; }
    std::uint8_t GetSlopeByte() const { return static_cast<std::uint8_t>(m_slope & 0xFF); }
    std::uint8_t GetFamilyByte() const { return static_cast<std::uint8_t>(m_family & 0xFF); }
    std::uint8_t GetTypeByte() const { return static_cast<std::uint8_t>(m_type & 0xFF); }
    std::uint8_t GetExtraByte() const { return static_cast<std::uint8_t>(m_slotCode & 0xFF); }
    bool IsBypassed() const { return m_groupBypass != 0 || m_bypass != 0; }
    // 200 (0.0 dB) while bypassed, else GetStoredGainCode.
    int GetGainCode() const;
    // The gain the band keeps, bypassed or not: round((gain + 20) x 10).
    int GetStoredGainCode() const;
    // Bandwidth step: (octaves - 0.05) / 0.01 + 0.05, fraction dropped.
    int GetBandwidthIndex() const;
    // 0 peaking, 1 + slope low shelf, 3 + slope high shelf; -1 for the
    // crossover types, which have no such code.
    int GetTypeCode() const;

    // --- Setters that stamp (see each) -------------------------------------
    void SetFreq(int hz, bool follow);
    // Marks the band for the change scan as an edit of it does (the mark
    // takes g_bDeviceOnline), its values unchanged.
    void MarkChanged();
    void SetGain(double dB);
    void SetBandwidth(double octaves);
    void SetGainCode(int code);
    void SetBandwidthIndex(int step);
    void SetBandwidthIndex2(int step) { SetBandwidthIndex(step); }
    void SetSlope(int code, bool stamp);
    void SetFamily(int family, bool stamp);
    void SetType(int type);
    void SetShelfType(int type);
    void SetTypeCode(int code);
    void SetLowShelf(int slope);
    void SetHighShelf(int slope);
    void SetBypass(bool on);
    // One step of the device-frequency follower; called by the change scan
    // (with g_csData held) on a stamped filter just before it is packed.
    void StepDeviceFreq(int stamp);

    // --- Setters that never stamp ------------------------------------------
    void SetDeviceFreq(int hz);
    void SetGroupBypass(bool on);
    void ResetFlat(int hz);
    void SetGraphFlag(int geqMode);
    void SetDrawMode(int mode) { m_drawMode = mode; }
    void SetSlopeTextStyle(int style) { m_slopeTextStyle = style; }
    void SetSlotCode(int slot) { m_slotCode = slot; }
    void SetDragMode(int mode) { m_dragMode = mode; }
    void SetIndex(int index) { m_index = index; }
    void SetOwnerControl(FilterOwnerControl owner);
    bool HasOwnerControl() const;
    // Copies the user's parameters of `other` (not its stamp, slot, drag,
    // draw or EQ mode, nor its owner); the device frequency becomes other's
    // frequency.
    void CopyFrom(const CFilter& other);

    // --- Response ----------------------------------------------------------
    // Takes the parameters as they are now for the response and the curve.
    // Both are worked out when first read after that: a preset load sets
    // every band of every channel, whose curves are mostly never looked at.
    void ComputeResponse();
    const std::array<double, kResponsePoints>& GetResponse() const;

    // --- Graph geometry and drag (plot offset 40, 10) ----------------------
    void SetGraphRect(const Rect& plot);
    int GetGraphWidth() const { return m_graphWidth; }
    int GetGraphHeight() const { return m_graphHeight; }
    void UpdatePoint();
    void UpdateHandles();
    void UpdateBandwidthHandles();
    void GetHandleCenter(Point mouse);
    void SetDragAnchor(Point mouse);
    bool MoveHandle(Point mouse);
    bool DragBandwidthHandle(Point mouse);
    bool DragTo(Point mouse, int limitHz);

    const Rect& GetPointRect() const { return Placed(m_pointRect); }
    const Rect& GetLowHandleRect() const { return Placed(m_lowHandleRect); }
    const Rect& GetHighHandleRect() const { return Placed(m_highHandleRect); }
    const Rect& GetLabelRect() const { return Placed(m_labelRect); }
    const std::array<Point, kCurvePolygonPoints>& GetCurvePoints() const;
    int GetDragAnchor() const { return m_dragAnchor; }

    // Hover and drag flags, set and cleared by the response graph.
    int m_hoverPoint = 0;
    int m_hoverLow = 0;
    int m_hoverHigh = 0;
    int m_dragPoint = 0;
    int m_dragLow = 0;
    int m_dragHigh = 0;

    // --- Texts (UTF-8) -----------------------------------------------------
    std::string FormatFreq() const;
    std::string FormatGain() const;
    std::string FormatBandwidth() const;
    std::string FormatQ() const;
    std::string FormatFamily() const;
    std::string FormatShelfSlope() const;
    std::string FormatSlope() const;
    std::string FormatEqType() const;
    // Builds the graph caption and returns a copy.
    std::string FormatLabel();
    const std::string& GetLabel() const { return m_label; }

    // --- Serialisation -----------------------------------------------------
    // Record: type, freq, deviceFreq (int32), gain (double), groupBypass,
    // bypass (int32), bandwidth (double), family, slope, slotCode (int32),
    // little-endian, 48 bytes.
    // Storing, like loading, redraws and recomputes the filter.
    std::array<std::uint8_t, kFilterRecordSize> StoreRecord();
    // A record whose gain or bandwidth is not a finite number is refused
    // and leaves the filter unchanged.
    static bool IsValidRecord(std::span<const std::uint8_t, kFilterRecordSize> record);
    bool LoadRecord(std::span<const std::uint8_t, kFilterRecordSize> record);
    // Archive: IsStoring(), Write(span of bytes), Read(span of bytes) -> bool.
    // A load that runs out of data leaves the filter unchanged and fails.
    template <class Archive>
    bool Serialize(Archive& ar)
    {
        std::array<std::uint8_t, kFilterRecordSize> record{};
        if (ar.IsStoring()) {
            record = StoreRecord();
            ar.Write(std::span<const std::uint8_t>(record));
            return true;
        }
        if (!ar.Read(std::span<std::uint8_t>(record)))
            return false;
        return LoadRecord(record);
    }

private:
    struct Notices {
        bool gainCode = false;
        int gainCodeValue = 0;
        bool frequency = false;
        int frequencyValue = 0;
    };

    // All of these run with g_csData held.
    bool IsCrossoverType() const { return m_type == FILTER_HIGH_PASS || m_type == FILTER_LOW_PASS; }
    void StampLocked();
    Notices ApplyFreqLocked(int hz, bool follow);
    Notices SetFreqLocked(int hz, bool follow);
    void RedrawLocked();
    void ComputeResponseLocked();
    void SetFlatResponseLocked();
    void UpdatePointLocked();
    void UpdateHandlesLocked();
    void UpdateBandwidthHandlesLocked();
    void UpdateCurveYLocked() const;
    void BringResponseUpToDate() const;
    void BringPlacementUpToDate() const;
    // `part` (one of the placed rectangles) once the placement is up to date.
    const Rect& Placed(const Rect& part) const;
    void ApplyShelfLocked(int type, int slope, bool setSlope);
    bool DragToLocked(Point mouse, int limitHz, Notices& notices);
    void Notify(const Notices& notices) const;

    // What the response and the curve's rows depend on. m_wantedCurve is
    // what they were last asked to show (none while they are held flat),
    // m_shownCurve what they were last computed from; they are computed
    // again, under g_csData, when read while the two differ.
    struct CurveInputs {
        filter_response::FilterParams params;
        int graphHeight = 0;
        bool operator==(const CurveInputs& other) const;
    };
    std::optional<CurveInputs> m_wantedCurve;
    mutable std::optional<CurveInputs> m_shownCurve;
    mutable std::array<double, kResponsePoints> m_response{};

    // Where the point (or marker), its caption and its handles go. Like the
    // response, a placement is taken from the values as they are when it is
    // asked for and worked out, under g_csData, when next read: loading a
    // preset places every band several times over, and few are ever drawn.
    // Each of the three is placed by the last placing that set it, so it
    // keeps the values of that placing, not the band's values now; the
    // handles sit beside the point as it was placed when they were.
    enum class PointShape : std::uint8_t { Marker, Band };
    struct Placing {
        int type = 0;
        int freq = 0;
        double gain = 0.0;
        double bandwidth = 0.0;
        int slotCode = 0;
        int graphWidth = 0;
        int graphHeight = 0;
        PointShape shape = PointShape::Band;
        bool bypassed = false;
        bool graphicEq = false;
    };
    Placing PlacingNow(PointShape shape) const;
    // The point's placing is shared by the caption and the handles while
    // they were placed with it (the flags), and copied to them only when
    // the point is placed again without them.
    void KeepPointPlacingFor(bool placesLabel, bool placesHandles);
    static Rect PlacePoint(const Placing& p);
    static Rect PlacePoint(const std::optional<Placing>& p) { return p ? PlacePoint(*p) : Rect{}; }
    static Rect PlaceLabel(const Placing& p, const Rect& point);
    static void PlaceHandles(const Placing& p, const Rect& point, Rect& low, Rect& high);
    std::optional<Placing> m_pointPlacing;
    std::optional<Placing> m_labelPlacing;
    std::optional<Placing> m_handlesPlacing;
    std::optional<Placing> m_handlesPointPlacing;
    bool m_labelPlacedWithPoint = false;
    bool m_handlesPlacedWithPoint = false;
    bool m_handlesBesidePoint = false;
    mutable bool m_placementDue = false;
    mutable Rect m_pointRect;
    mutable Rect m_lowHandleRect;
    mutable Rect m_highHandleRect;
    mutable Rect m_labelRect;

    Point m_dragOffset;
    int m_dragAnchor = 0;
    FilterOwnerControl m_owner;
    int m_type = FILTER_PEAK;
    int m_freq = 1000;
    int m_deviceFreq = 20;
    int m_dragMode = 0;
    double m_gain = 0.0;
    int m_bypass = 1;
    int m_groupBypass = 0;
    int m_savedGroupBypass = 0;
    double m_bandwidth = 1.2;
    int m_family = FAMILY_LINKWITZ_RILEY;
    int m_slope = 0;
    int m_slotCode = 0;
    int m_graphWidth = 0;
    int m_graphHeight = 0;
    int m_drawMode = 1;
    std::atomic<int> m_changeStamp{0};
    int m_index = -1;
    int m_slopeTextStyle = 0;
    int m_geqMode = 0;
    mutable std::array<Point, kCurvePolygonPoints> m_curvePoints{};
    std::string m_label;
};
