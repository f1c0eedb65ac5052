#pragma once
// Shared pieces of the command engine tests: reply frames written out field
// by field (independent of the program's builders), a window that records
// the notices posted to it, packets with a given header, and a fixture that
// saves and restores every global the engine reads or writes.
#include "link/KTVCommand.h"
#include "link/KTVFrame.h"
#include "link/LinkState.h"
#include "link/SendData.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/ParamImage.h"
#include "platform/MessageIds.h"
#include "platform/Messages.h"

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

// Saves and restores every global the engine touches, starts each test from
// a known state (link type TCP, no connect check pending), and owns an
// engine whose notices go to a recording window.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_image = g_paramImage;
        m_stored = g_storedPresets;
        m_sys = g_sysParams;
        m_ext = g_extTable;
        m_version = g_deviceVersion;
        m_commFlags = g_commFlags;
        m_curSlot = g_curPresetSlot.load();
        for (std::size_t i = 0; i < kDeviceStatusSize; ++i)
            m_status[i] = g_deviceStatus[i].load();
        m_linkType = g_nLinkType.load();
        m_connectCheck = g_bConnectCheck.load();
        m_needsUpdate = g_bNeedsUpdate.load();
        m_rxError = g_bRxError.load();
        m_modeSent = g_bModeSent.load();
        m_brand = g_brandMode.load();
        m_updateDone = g_bUpdateDone.load();
        m_aborting = g_bUpdateAborting.load();
        m_hasMcu = g_bHasMcuImage.load();
        m_chinese = g_bChinese.load();

        g_nLinkType = LINK_TCP;
        g_bConnectCheck = 0;
        g_bNeedsUpdate = 0;
        g_bRxError = 0;
        g_bUpdateDone = 0;
        g_bUpdateAborting = 0;
        g_bChinese = 0;
        engine.SetOwner(&window);
    }

    void TearDown() override
    {
        window.Take();
        g_paramImage = m_image;
        g_storedPresets = m_stored;
        g_sysParams = m_sys;
        g_extTable = m_ext;
        g_deviceVersion = m_version;
        g_commFlags = m_commFlags;
        g_curPresetSlot = m_curSlot;
        for (std::size_t i = 0; i < kDeviceStatusSize; ++i)
            g_deviceStatus[i] = m_status[i];
        g_nLinkType = m_linkType;
        g_bConnectCheck = m_connectCheck;
        g_bNeedsUpdate = m_needsUpdate;
        g_bRxError = m_rxError;
        g_bModeSent = m_modeSent;
        g_brandMode = m_brand;
        g_bUpdateDone = m_updateDone;
        g_bUpdateAborting = m_aborting;
        g_bHasMcuImage = m_hasMcu;
        g_bChinese = m_chinese;
    }

    bool Feed(const Bytes& bytes) { return engine.AssembleFrame(bytes); }

    NoticeWindow window;
    CKTVCommand engine;

private:
    PresetImage m_image{};
    std::array<PresetImage, kStoredPresetCount> m_stored{};
    std::array<std::uint8_t, kSysParamsSize> m_sys{};
    std::array<std::uint8_t, kExtTableSize> m_ext{};
    std::array<std::uint8_t, kDeviceVersionSize> m_version{};
    std::array<std::uint8_t, kCommFlagsSize> m_commFlags{};
    std::uint8_t m_curSlot = 0;
    std::array<int, kDeviceStatusSize> m_status{};
    int m_linkType = 0;
    int m_connectCheck = 0;
    int m_needsUpdate = 0;
    std::uint8_t m_rxError = 0;
    int m_modeSent = 0;
    int m_brand = 0;
    int m_updateDone = 0;
    int m_aborting = 0;
    int m_hasMcu = 0;
    int m_chinese = 0;
};

} // namespace enginetest
