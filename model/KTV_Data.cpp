#include "model/KTV_Data.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "model/DataDefine.h"
#include "model/Filter.h"
#include "model/Tables.h"
#include "model/Texts.h"

std::array<XoverRecord, kOutputCount> g_xoverMap{};

namespace {

constexpr int kNameFieldWidth = static_cast<int>(kNameSize);

// Slot writes a record hands back; a packer that has nothing to send
// becomes a step that queues nothing.
ChangeWrite WriteOf(const std::optional<SliceWriteRequest>& slice)
{
    if (slice)
        return *slice;
    return NoWrite{};
}

ChangeWrite WriteOf(const std::optional<BlockWriteRequest>& block)
{
    if (block)
        return *block;
    return NoWrite{};
}

// A parameter write goes out: the scan then checks the live set's name.
void FlagChangeSent()
{
    g_bChangesSent.store(1);
}

// The first of peaking bands 0..count-1 whose stamp is set, or null.
CFilter* FirstStampedBand(CKTVEQ& eq, int count, int& index)
{
    const int n = std::min(count, eq.GetCount());
    for (int k = 0; k < n; ++k) {
        CFilter* band = eq.GetAt(k);
        if (band != nullptr && band->GetChangeStamp() != 0) {
            index = k;
            return band;
        }
    }
    return nullptr;
}

// "Custom" into the name field of the live image (g_csData held).
void WriteCustomName()
{
    StringToField(ImageBytes(g_paramImage, kNameOffset, kNameSize), kNameFieldWidth, g_customName);
}

} // namespace

CKTV_Data::CKTV_Data()
{
    InitLinkTable();
}

void CKTV_Data::InitLinkTable()
{
    DataLockGuard lock(g_csData);
    for (std::size_t j = 0; j < kOutputCount; ++j) {
        g_linkGroup[j].store(static_cast<int>(j));
        g_outputRecords[j] = m_outRoute.GetAt(static_cast<int>(j));
    }
    g_bLinkLR.store(0);
}

void CKTV_Data::ResetChangeMarks(int sendMaster)
{
    {
        DataLockGuard lock(g_csData);
        m_effect.SetChangeStamps(0);
        m_micRoute.SetAllChangeMarks(0);
        m_musicRoute.SetAllChangeMarks(0);
        m_outRoute.SetAllChangeMarks(0);
    }
    g_bSendMaster.store(sendMaster);
    g_bSendSettings.store(0);
}

void CKTV_Data::UnpackFromImage(const PresetImage& image, int preset)
{
    // One lock over the whole load, so the scan never sees half a preset.
    DataLockGuard lock(g_csData);
    const std::span<const std::uint8_t> bytes(image);
    if (preset == 0 || preset == 6)
        m_effect.LoadFromDevice(ConstEffectBlockSpan(bytes.subspan(kEffectBlockOffset, kEffectBlockSize)));
    m_micRoute.UnpackFromImage(ConstMicBlockSpan(bytes.subspan(kMicBlockOffset, kMicBlockSize)), 0);
    for (std::size_t i = 0; i < kMusicChannelCount; ++i)
        m_musicRoute.UnpackFromImage(ConstMusicBlockSpan(bytes.subspan(MusicBlockOffset(i), kMusicBlockSize)),
                                     static_cast<int>(i));
    for (std::size_t j = 0; j < kOutputCount; ++j)
        m_outRoute.UnpackFromImage(
            std::span<const std::uint8_t, kOutputBlockSize>(bytes.subspan(OutputBlockOffset(j), kOutputBlockSize)),
            static_cast<int>(j));
}

bool CKTV_Data::PackToImage()
{
    DataLockGuard lock(g_csData);
    bool namesFit = m_effect.PackToImage();
    for (int i = 0; i < m_micRoute.GetCount(); ++i)
        namesFit = m_micRoute.GetAt(i)->PackToImage() && namesFit;
    for (int i = 0; i < m_musicRoute.GetCount(); ++i)
        namesFit = m_musicRoute.GetAt(i)->PackToImage() && namesFit;
    for (int j = 0; j < m_outRoute.GetCount(); ++j)
        m_outRoute.GetAt(j)->PackToImage();
    return namesFit;
}

PendingChange CKTV_Data::TakeNextChange()
{
    DataLockGuard lock(g_csData);
    if (g_bSendMaster.exchange(0) != 0)
        return {SystemItemWrite::Master};
    if (g_bSendSettings.exchange(0) != 0)
        return {SystemItemWrite::Settings};
    if (g_bSendPresetName.exchange(0) != 0) {
        g_curPresetSlot.store(0);
        return {SystemItemWrite::PresetName};
    }
    if (auto rename = TakePresetNameChange())
        return *rename;
    for (int i = 0; i < m_musicRoute.GetCount(); ++i) {
        if (auto write = TakeMusicChange(*m_musicRoute.GetAt(i)))
            return {*write};
    }
    for (int j = 0; j < m_outRoute.GetCount(); ++j) {
        if (auto write = TakeOutputChange(*m_outRoute.GetAt(j)))
            return {*write};
    }
    return {StatusPollWrite{}};
}

// Once a parameter change has gone out, the live set no longer equals the
// preset it was loaded from: it becomes "Custom". This is the one place that
// decides so, and it settles every mark of it at once (the image's name, the
// device's current slot, the name the view shows), so one change of name is
// written once: the view's notice only shows it.
std::optional<PendingChange> CKTV_Data::TakePresetNameChange()
{
    if (g_bChangesSent.load() == 0)
        return std::nullopt;
    m_name = FieldToString(ImageBytes(g_paramImage, kNameOffset, kNameSize), kNameFieldWidth);
    if (m_name == g_customName && g_curPresetSlot.load() == 0 && g_livePresetName == g_customName)
        return std::nullopt;
    if (m_name != g_customName)
        WriteCustomName();
    g_curPresetSlot.store(0);
    g_livePresetName = g_customName;
    return PendingChange{SystemItemWrite::PresetName, true};
}

// Main group, gate, then the first stamped peaking band. The name, the
// further group and the crossover of a music channel travel only with a
// whole-block write.
std::optional<ChangeWrite> CKTV_Data::TakeMusicChange(CMusic_InData& channel)
{
    if (channel.TakeMainChanged()) {
        FlagChangeSent();
        return WriteOf(channel.PackMain(true));
    }
    if (channel.TakeGateChanged()) {
        FlagChangeSent();
        return WriteOf(channel.PackGate(true));
    }
    int k = 0;
    if (CFilter* band = FirstStampedBand(channel.GetEq(), kMusicBandCount, k)) {
        // The slot carries the next device frequency: a jump of several
        // octaves goes out one octave per scan.
        band->StepDeviceFreq(0);
        FlagChangeSent();
        return WriteOf(channel.SendBand(k, band->GetSlotCode()));
    }
    return std::nullopt;
}

std::optional<ChangeWrite> CKTV_Data::TakeOutputChange(CKTV_OutData& output)
{
    if (output.TakeNameChanged()) {
        FlagChangeSent();
        return output.SendName();
    }
    if (output.TakeMainChanged()) {
        FlagChangeSent();
        return WriteOf(output.PackMain(true));
    }
    // The crossover test steps the stamped filters itself.
    if (output.IsXoverChanged()) {
        FlagChangeSent();
        return WriteOf(output.PackXover(true));
    }
    if (output.TakeCompChanged()) {
        FlagChangeSent();
        return WriteOf(output.PackComp(true));
    }
    if (output.TakeLimChanged()) {
        FlagChangeSent();
        return WriteOf(output.PackLim(true));
    }
    if (output.TakeSendWhole()) {
        FlagChangeSent();
        const std::string code = g_lockCode;
        return WriteOf(output.SendBlockIfLocked(code));
    }
    if (output.TakeSendFlag2()) {
        FlagChangeSent();
        return WriteOf(output.SendFlag2Action());
    }
    int k = 0;
    if (CFilter* band = FirstStampedBand(output.GetEq(), kOutputBandCount, k)) {
        band->StepDeviceFreq(0);
        FlagChangeSent();
        return WriteOf(output.SendBand(k, band->GetSlotCode()));
    }
    return std::nullopt;
}

void CKTV_Data::PackCrossoverTable()
{
    DataLockGuard lock(g_csData);
    for (int j = 0; j < m_outRoute.GetCount() && j < static_cast<int>(kOutputCount); ++j)
        m_outRoute.GetAt(j)->PackXoverTo(g_xoverMap[static_cast<std::size_t>(j)]);
}

void CKTV_Data::SetOutCurveRect(const Rect& plot)
{
    for (int j = 0; j < m_outRoute.GetCount(); ++j)
        m_outRoute.GetAt(j)->SetCurveRect(plot);
}

void CKTV_Data::SetMusicCurveRect(const Rect& plot)
{
    for (int i = 0; i < m_musicRoute.GetCount(); ++i)
        m_musicRoute.GetAt(i)->SetCurveRect(plot);
}

void CKTV_Data::SetCurveRects(const Rect& plot)
{
    SetMusicCurveRect(plot);
    SetOutCurveRect(plot);
}

std::string CKTV_Data::GetName() const
{
    DataLockGuard lock(g_csData);
    return m_name;
}
