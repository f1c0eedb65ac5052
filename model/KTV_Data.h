#pragma once
// The root of the parameter model: the effect record, the microphone list,
// the six music inputs and the eight outputs, and the name of the live
// preset as the change scan last read it from the image.
//
// It moves the whole model into and out of g_paramImage and it decides what
// goes to the device next. Setters only store values and stamp marks; the
// change scan (TakeNextChange here, SendNextChange in link/ChangeScan.h,
// which turns the answer into one frame) takes the first pending change in
// a fixed order:
//   master item, settings item, preset name, the "Custom" rename of the live
//   set, music channels 0..5 (main, gate, bands), outputs 0..7 (name, main,
//   crossover, compressor, limiter, whole block, second block flag, bands),
//   and the idle status poll when nothing is pending.
//
// Threads: the scan runs on the link worker while setters run on the UI
// thread. Marks are atomics taken with exchange(0) before the group is
// packed, so an edit landing during the scan marks again and goes out with
// the next scan; every read of record values and every write of image bytes
// happens with g_csData held. A band's stamp is tested, stepped and packed
// in one hold of g_csData, which its setters hold too, so an edit of the
// band either lands before the pack or stamps it again afterwards.
#include <array>
#include <optional>
#include <string>
#include <variant>

#include "model/DataLock.h"
#include "model/Effect_Data.h"
#include "model/KTV_MicRoute.h"
#include "model/KTV_MusicRoute.h"
#include "model/KTV_OutRoute.h"
#include "model/ParamImage.h"
#include "model/Rect.h"
#include "model/RecordWrites.h"
#include "model/XoverRecord.h"

// The crossovers of the eight outputs as the output map file carries them.
// Read and written under g_csData.
extern std::array<XoverRecord, kOutputCount> g_xoverMap;

// What one step of the change scan wants written. The model builds no
// frames; the link turns this into the device write.
struct StatusPollWrite {
    friend constexpr bool operator==(const StatusPollWrite&, const StatusPollWrite&) = default;
};
// A pending change whose group has nothing to write (the second block flag,
// a whole-block flag without a data-lock code): the call queues nothing.
struct NoWrite {
    friend constexpr bool operator==(const NoWrite&, const NoWrite&) = default;
};
// A system item of the live set, taken from g_sysParams or the image name.
enum class SystemItemWrite : unsigned char {
    Master,
    Settings,
    PresetName,
};
using ChangeWrite = std::variant<StatusPollWrite, SystemItemWrite, SliceWriteRequest, BlockWriteRequest, NoWrite>;

struct PendingChange {
    ChangeWrite write;
    // The live set was renamed (or its name is to be written again): the
    // view is told with WM_PRESET_NAME_CHANGED.
    bool presetNameChanged = false;

    friend bool operator==(const PendingChange&, const PendingChange&) = default;
};

class CKTV_Data {
public:
    // The effect record and the three filled lists, an empty name, then the
    // link table (every output in a group of its own).
    CKTV_Data();
    CKTV_Data(const CKTV_Data&) = delete;
    CKTV_Data& operator=(const CKTV_Data&) = delete;

    // g_linkGroup[j] := j, g_outputRecords[j] := output j, left/right link off.
    void InitLinkTable();

    // Every record mark := 0 and every band one follower step with stamp 0
    // (a band still on its way to its frequency keeps going); then the
    // master item pending as given and the settings item not pending.
    // Called when a link opens or the model is reloaded.
    void ResetChangeMarks(int sendMaster);

    // Loads the records from an image. The effect record only for preset 0
    // (received live data) or 6; files, resets and unlocking pass -1 and
    // leave it alone. No mark changes.
    void UnpackFromImage(const PresetImage& image, int preset);

    // Every record writes its blocks into g_paramImage; nothing is queued.
    // False when a name did not fit its field (that slot kept its bytes,
    // everything else is written); the caller tells the user.
    bool PackToImage();

    // One step of the change scan: takes the first pending change (clearing
    // its mark, packing the group into g_paramImage) and says what to write.
    // StatusPollWrite when nothing is pending.
    PendingChange TakeNextChange();

    // Each output's crossover into its entry of g_xoverMap.
    void PackCrossoverTable();

    void SetOutCurveRect(const Rect& plot);
    void SetMusicCurveRect(const Rect& plot);
    void SetCurveRects(const Rect& plot); // music first, then the outputs

    CEffect_Data& GetEffectData() { return m_effect; }
    // Null for an index outside the list.
    CMIC_InData* GetMicInData(int i) { return m_micRoute.GetAt(i); }
    CMusic_InData* GetMusicInData(int i) { return m_musicRoute.GetAt(i); }
    CKTV_OutData* GetOutData(int i) { return m_outRoute.GetAt(i); }

    // The live name as the scan last read it from the image.
    std::string GetName() const;

    // Effect, microphone, music and output archives in this order; stops at
    // the first failure.
    template <class Archive>
    bool Serialize(Archive& ar)
    {
        return m_effect.Serialize(ar) && m_micRoute.Serialize(ar) && m_musicRoute.Serialize(ar)
            && m_outRoute.Serialize(ar);
    }

private:
    // These run with g_csData held.
    std::optional<PendingChange> TakePresetNameChange();
    std::optional<ChangeWrite> TakeMusicChange(CMusic_InData& channel);
    std::optional<ChangeWrite> TakeOutputChange(CKTV_OutData& output);

    CEffect_Data m_effect;
    CKTV_MicRoute m_micRoute;
    CKTV_MusicRoute m_musicRoute;
    CKTV_OutRoute m_outRoute;
    std::string m_name;
};
