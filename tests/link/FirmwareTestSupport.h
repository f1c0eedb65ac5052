#pragma once
// Shared pieces of the firmware tests: files built byte by byte from the
// layout, frames read back field by field (not through our builders), and a
// fixture that keeps every update global the tests touch.
#include "EngineTestSupport.h"

#include "link/FirmwareSequence.h"
#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/Texts.h"

#include <string>
#include <string_view>
#include <vector>

namespace fwtest {

using enginetest::Bytes;

inline Bytes Tag(std::string_view tag)
{
    return Bytes(tag.begin(), tag.end());
}

// Bytes whose value depends on the index, so a shifted copy shows.
inline Bytes Pattern(std::size_t n, unsigned seed)
{
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>((i * 7u + seed + (i >> 8)) & 0xFF);
    return out;
}

inline Bytes McuFile(const Bytes& mcu)
{
    return enginetest::Cat(Tag("WMCU"), mcu);
}

// "WDSP", the 0x3FFFF-byte image, the unread byte, then "WMCU" + mcu when given.
inline Bytes DspFile(const Bytes& dsp, const Bytes* mcu = nullptr, std::uint8_t unread = 0x5A)
{
    Bytes f = enginetest::Cat(Tag("WDSP"), dsp);
    f.push_back(unread);
    if (mcu)
        f = enginetest::Cat(enginetest::Cat(f, Tag("WMCU")), *mcu);
    return f;
}

// One frame as it goes out, read at the layout's offsets.
struct Step {
    int code = 0;
    int seqNo = 0;
    Bytes data;
    Bytes raw;
};

inline Step Decode(const CSendData& packet)
{
    Step s;
    s.raw.assign(packet.GetData().begin(), packet.GetData().end());
    s.seqNo = packet.GetSeqNo();
    if (s.raw.size() >= 16) {
        s.code = s.raw[8];
        const std::size_t len = s.raw[12] | (s.raw[13] << 8);
        if (s.raw.size() == len + 16)
            s.data.assign(s.raw.begin() + 14, s.raw.begin() + 14 + static_cast<std::ptrdiff_t>(len));
    }
    return s;
}

// Runs the sequence to its end as if every frame were answered.
inline std::vector<Step> Drain(CFirmwareSequence& seq, CKTVCommand& engine, std::size_t bound = 20000)
{
    std::vector<Step> out;
    for (std::size_t i = 0; i < bound; ++i) {
        if (engine.GetSendCount() == 0)
            seq.QueueNextUpdatePacket(engine);
        CSendData* head = engine.GetHeadSendData();
        if (!head)
            break;
        out.push_back(Decode(*head));
        engine.RemoveHead();
    }
    return out;
}

using FirmwareFixture = enginetest::EngineFixture;

} // namespace fwtest
