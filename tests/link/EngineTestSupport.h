#pragma once
// Shared pieces of the command engine tests: reply frames written out field
// by field (independent of the program's builders), a window that records
// the notices posted to it, packets with a given header, and a fixture that
// puts the program state back after each test.
#include "link/KTVCommand.h"
#include "link/KTVFrame.h"
#include "link/LinkState.h"
#include "link/SendData.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/ParamImage.h"
#include "platform/MessageIds.h"
#include "platform/Messages.h"
#include "support/ProgramState.h"
#include "support/state/LinkState.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace enginetest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes B(std::initializer_list<int> values)
{
    Bytes out;
    for (int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

inline Bytes Cat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Header, data, then the XOR of bytes 4 .. n-3 and the end byte AA.
inline Bytes Frame(const Bytes& header, const Bytes& data)
{
    Bytes f = Cat(header, data);
    std::uint8_t x = 0;
    for (std::size_t i = 4; i < f.size(); ++i)
        x = static_cast<std::uint8_t>(x ^ f[i]);
    f.push_back(x);
    f.push_back(0xAA);
    return f;
}

// 72 72 72 EE kind 01 preset block channel sub 00 00 len-lo len-hi data.. xor AA
inline Bytes Reply(int kind, int preset, int block, int channel, int sub, const Bytes& data)
{
    return Frame(B({0x72, 0x72, 0x72, 0xEE, kind, 0x01, preset, block, channel, sub, 0x00, 0x00,
                    static_cast<int>(data.size() & 0xFF), static_cast<int>(data.size() >> 8)}),
                 data);
}

// The bytes a built packet would send; empty when nothing was built.
inline Bytes FrameOf(const std::unique_ptr<CSendData>& packet)
{
    if (!packet)
        return {};
    const auto data = packet->GetData();
    return Bytes(data.begin(), data.end());
}

inline Bytes Ack(int preset = 0, int block = 9, int channel = 3, int sub = 0)
{
    return Reply(REPLY_ACK, preset, block, channel, sub, {});
}

inline Bytes Resend(int preset = 0, int block = 9, int channel = 3, int sub = 0)
{
    return Reply(REPLY_RESEND, preset, block, channel, sub, {});
}

inline Bytes DataReply(int preset, int block, int channel, int sub, const Bytes& data)
{
    return Reply(REPLY_DATA, preset, block, channel, sub, data);
}

// Bytes n, n+1, ... (mod 256), so a misplaced copy shows.
inline Bytes Ramp(std::size_t n, int start = 1)
{
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>((start + static_cast<int>(i)) & 0xFF);
    return out;
}

struct Notice {
    unsigned msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notice&) const = default;
};

inline void PrintTo(const Notice& n, std::ostream* os)
{
    *os << "{WM_USER+" << (n.msg - WM_USER) << ", " << n.wParam << ", " << n.lParam << "}";
}

// Records what the engine posts; the notices arrive only once the posted
// events are delivered, which proves they were posted and not sent.
class NoticeWindow : public QObject, public MessageHandler {
public:
    std::vector<Notice> notices;

    LRESULT OnWindowMessage(unsigned msg, WPARAM wParam, LPARAM lParam) override
    {
        notices.push_back({msg, wParam, lParam});
        return 0;
    }

    std::vector<Notice> Take()
    {
        QCoreApplication::sendPostedEvents(this, WindowMessageEvent::EventType());
        std::vector<Notice> out;
        out.swap(notices);
        return out;
    }

protected:
    bool event(QEvent* e) override { return DispatchWindowMessage(e, *this) || QObject::event(e); }
};

// A packet with a recognisable 24-byte frame; the fields the engine reads are set by the caller.
inline std::unique_ptr<CSendData> Packet(int seqNo = 0, int kind = 0)
{
    auto p = std::make_unique<CSendData>();
    Bytes frame = B({0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x08, 0x00});
    frame.resize(22, 0);
    frame.push_back(0xA1);
    frame.push_back(0xAA);
    p->SetData(std::move(frame));
    p->SetSeqNo(seqNo);
    p->SetKind(kind);
    return p;
}

// Starts each test from a known state (link type TCP, no connect check
// pending, English), owns an engine whose notices go to a recording window,
// and puts the program state back afterwards.
class EngineFixture : public teststate::ProgramStateTest<teststate::LinkState> {
protected:
    void SetUp() override
    {
        g_nLinkType = LINK_TCP;
        g_bConnectCheck = 0;
        g_bNeedsUpdate = 0;
        g_bRxError = 0;
        g_bUpdateDone = 0;
        g_bUpdateAborting = 0;
        g_bChinese = 0;
        engine.SetOwner(&window);
    }

    void TearDown() override { window.Take(); }

    bool Feed(const Bytes& bytes) { return engine.AssembleFrame(bytes); }

    NoticeWindow window;
    CKTVCommand engine;
};

} // namespace enginetest
