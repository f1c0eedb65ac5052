#pragma once
// What the pages ask of the records once they are loaded, for the fuzz
// targets that load them (from image blocks, from a record archive): names,
// report texts, band texts, band points and handles, responses and the
// channels' curves. Every response and curve point must be a finite number.
//
// All of that follows from what a record (a band) stores and the language,
// so a record or band that stores the same bytes as at its last visit would
// show the same again: it is not visited twice. An input then costs what
// it changed, not a walk over some 270 bands.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/ByteArchive.h"
#include "model/DataDefine.h"
#include "model/FilterGraph.h"
#include "model/KTV_Data.h"

namespace fuzz_records {

// The curves' plot: about the size of the pages' graphs, at the plot offset.
inline constexpr Rect kPlot{40, 10, 860, 300};

// The records a target loads into, made once for the whole run.
inline CKTV_Data& Data()
{
    static CKTV_Data data;
    return data;
}

// Once, before the first input: the default image and the curves' plot.
inline void InitRecords()
{
    InitDefaultParams();
    Data().SetCurveRects(kPlot);
}

// A target that loads one record per input chooses it by a number modulo
// this: 0 the effect, 1 the microphone, 2..7 the music channels, 8..15 the
// outputs.
inline constexpr int kRecordChoices = 16;

// Calls f with the chosen record.
template <class F>
inline void WithRecord(CKTV_Data& data, int choice, F&& f)
{
    if (choice == 0)
        f(data.GetEffectData());
    else if (choice == 1)
        f(*data.GetMicInData(0));
    else if (choice < 8)
        f(*data.GetMusicInData(choice - 2));
    else
        f(*data.GetOutData(choice - 8));
}

inline void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The texts are only built: a bad value must not crash or read out of
// bounds on its way into a text (the sanitizers watch that). A name may be
// as long as the archive made it.
inline void Texts(std::initializer_list<std::string> /*built*/) {}

template <std::size_t N>
inline void CheckCurve(const std::array<PointF, N>& curve)
{
    for (const PointF& p : curve)
        Check(std::isfinite(p.x) && std::isfinite(p.y));
}

// True when `visited` shows the same `state` (with the language) as at
// its last visit; remembers the state otherwise.
template <class State>
inline bool SeenAlike(const void* visited, const State& state)
{
    static std::unordered_map<const void*, std::pair<State, bool>> seen;
    const bool chinese = g_bChinese.load() != 0;
    const auto last = seen.find(visited);
    if (last == seen.end()) {
        seen.try_emplace(visited, state, chinese);
        return false;
    }
    // Compared and overwritten in place: a record's bytes take their
    // remembered buffer instead of a new one each visit.
    auto& [bytes, language] = last->second;
    if (bytes == state && language == chinese)
        return true;
    bytes = state;
    language = chinese;
    return false;
}

// A band's stored record and what its owner sets besides.
inline bool SeenAlike(CFilter& band)
{
    using State = std::pair<std::array<std::uint8_t, kFilterRecordSize>, std::array<int, 4>>;
    return SeenAlike(&band, State{band.StoreRecord(),
        {band.GetGraphFlag(), band.GetSlopeTextStyle(), band.GetDrawMode(), band.GetIndex()}});
}

// A record as its archive stores it.
template <class Record>
inline bool SeenAlike(Record& record)
{
    CByteArchive stored = CByteArchive::ForStore();
    Check(record.Serialize(stored));
    return SeenAlike(&record, stored.Bytes());
}

// A placement is worked out when read, so it is read as the graph would
// (the caption too): whatever the band holds, its point or marker keeps its
// size, and so do its handles once placed.
inline void ReadPlacement(const CFilter& band, bool handlesPlaced)
{
    const Rect& point = band.GetPointRect();
    Check(point.Width() == kMarkerSize && point.Height() == kMarkerSize);
    static_cast<void>(band.GetLabelRect());
    if (!handlesPlaced)
        return;
    for (const Rect& handle : {band.GetLowHandleRect(), band.GetHighHandleRect()})
        Check(handle.Width() == 2 * kHandleHalf && handle.Height() == 2 * kHandleHalf);
}

inline void VisitBand(CFilter& band)
{
    if (SeenAlike(band))
        return;
    band.UpdatePoint();
    ReadPlacement(band, false);
    band.UpdateHandles();
    ReadPlacement(band, true);
    for (const double dB : band.GetResponse())
        Check(std::isfinite(dB));
    Texts({band.FormatFreq(), band.FormatGain(), band.FormatBandwidth(), band.FormatQ(),
        band.FormatFamily(), band.FormatShelfSlope(), band.FormatSlope(), band.FormatEqType(),
        band.FormatLabel()});
}

template <class Record>
inline void VisitBands(Record& record)
{
    for (int k = 0; CFilter* band = record.GetBand(k); ++k)
        VisitBand(*band);
}

inline void VisitInput(CInputChannelData& channel)
{
    channel.UpdateCurve();
    CheckCurve(channel.GetCurve2());
    VisitBands(channel);
    Texts({channel.PolarityText(), channel.EnabledText(), channel.DelayText(),
        channel.ExtraValueText(), channel.GateThresholdText()});
}

inline void Visit(CEffect_Data& effect)
{
    if (SeenAlike(effect))
        return;
    effect.ComputeCurve();
    CheckCurve(effect.GetCurveF());
    VisitBands(effect);
    Texts({effect.GetName()});
}

inline void Visit(CMIC_InData& mic)
{
    if (SeenAlike(mic))
        return;
    VisitInput(mic);
    Texts({mic.GetName(), mic.LevelStepText(), mic.GainText()});
}

inline void Visit(CMusic_InData& music)
{
    if (SeenAlike(music))
        return;
    VisitInput(music);
    Texts({music.GetName(), music.LevelText()});
}

inline void Visit(CKTV_OutData& out)
{
    if (SeenAlike(out))
        return;
    out.UpdateCurve();
    CheckCurve(out.GetCurve2());
    VisitBands(out);
    Texts({out.GetName(), out.LevelText(), out.PolarityText(), out.EnabledText(),
        out.DelayText(), out.LimThresholdText(), out.LimAttackText(), out.LimReleaseText(), out.InLeftText(),
        out.InRightText(), out.InExtra3Text(), out.InExtra1Text(), out.InExtra2Text(), out.InBalanceText(),
        out.InLeftOnText(), out.InRightOnText()});
    for (int bit = 0; bit < 5; ++bit)
        Texts({out.MixSwitchBitText(bit)});
}

} // namespace fuzz_records
