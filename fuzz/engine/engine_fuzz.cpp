// Feeds arbitrary byte streams to the command engine: through the HID,
// socket and serial feed operations and straight into the assembler, with
// numbered, last-of-sequence, firmware-step and restart packets at the
// head, the connect check on or off, and a progress observer that may empty
// the queue in the middle of a reply. Every reply that passes the checks is
// stored, so the store's bounds are under test as much as the receiver.
//
// Input layout: byte 0 sets the flags, byte 1 the packets queued, two bytes
// per packet, then a stream of commands: a command byte below 0xF0 feeds
// the next (c / 4 + 1) bytes through feed (c % 4); 0xF0..0xFF reset the
// receiver, clear the queue, finish an update or queue another packet.
#include <QCoreApplication>
#include <QObject>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "link/KTVCommand.h"
#include "link/KTVFrame.h"
#include "link/LinkState.h"
#include "link/SendData.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/ParamImage.h"

namespace {

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : m_data(data) {}
    bool Empty() const { return m_pos >= m_data.size(); }
    std::uint8_t Byte() { return Empty() ? 0 : m_data[m_pos++]; }
    std::span<const std::uint8_t> Take(std::size_t n)
    {
        n = std::min(n, m_data.size() - m_pos);
        const auto out = m_data.subspan(m_pos, n);
        m_pos += n;
        return out;
    }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
};

constexpr std::array<int, 9> kKinds = {0, IAP_ENTER_BOOT, HEXApply, HEXStart, HEXData, HEXEnd,
                                       IAP_DSP_REQUEST_INFO, IAP_DSP_DATA, IAP_DSP_END_INF};

std::unique_ptr<CSendData> MakePacket(std::uint8_t a, std::uint8_t b)
{
    auto p = std::make_unique<CSendData>();
    std::vector<std::uint8_t> frame(24, 0);
    frame[0] = frame[1] = frame[2] = FRAME_SYNC;
    frame[3] = FRAME_START;
    frame[23] = FRAME_END;
    p->SetData(std::move(frame));
    p->SetSeqNo(a & 0x0F);
    p->SetLastOfRead((a & 0x10) != 0);
    p->SetLastOfWrite((a & 0x20) != 0);
    p->SetEndsTransfer((a & 0x40) != 0);
    p->SetAwaitRestart((a & 0x80) != 0);
    p->SetKind(kKinds[b % kKinds.size()]);
    p->SetRetry(b >> 4);
    return p;
}

QObject* Owner()
{
    static int argc = 1;
    static char name[] = "fuzz_engine";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QObject owner;
    return &owner;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QObject* owner = Owner();
    Reader in(std::span<const std::uint8_t>(data, size));

    // A fresh state for every input.
    g_paramImage.fill(0);
    for (auto& slot : g_storedPresets)
        slot.fill(0);
    g_sysParams.fill(0);
    g_extTable.fill(0);
    g_deviceVersion.fill(0);

    const std::uint8_t flags = in.Byte();
    g_bConnectCheck = flags & 0x01;
    g_bChinese = (flags >> 1) & 0x01;
    g_bUpdateAborting = (flags >> 2) & 0x01;
    g_bHasMcuImage = (flags >> 3) & 0x01;
    g_nLinkType = (flags & 0x10) ? LINK_TCP : LINK_NONE;
    const bool clearFromObserver = (flags & 0x20) != 0;

    CKTVCommand engine;
    engine.SetOwner(owner);
    engine.TransferProgress().SetRange(0, in.Byte());
    engine.UpdateProgress().SetRange(0, in.Byte());
    if (clearFromObserver) {
        engine.TransferProgress().SetObserver([&] { engine.ClearSendQueue(); });
        engine.UpdateProgress().SetObserver([&] { engine.ClearSendQueue(); });
    }

    const int packets = in.Byte() % 8;
    for (int i = 0; i < packets; ++i) {
        const std::uint8_t a = in.Byte();
        engine.AddSendData(MakePacket(a, in.Byte()));
    }

    while (!in.Empty()) {
        const std::uint8_t c = in.Byte();
        if (c >= 0xF0) {
            switch (c) {
            case 0xF0: engine.ResetReceiver(); break;
            case 0xF1: engine.ClearSendQueue(); break;
            case 0xF2: engine.FinishUpdate(); break;
            case 0xF3: engine.RewindHead(); break;
            default: {
                const std::uint8_t a = in.Byte();
                engine.AddSendData(MakePacket(a, in.Byte()));
                break;
            }
            }
            continue;
        }
        const auto chunk = in.Take(static_cast<std::size_t>(c / 4) + 1);
        std::vector<std::uint8_t> buffer(chunk.begin(), chunk.end());
        switch (c % 4) {
        case 0: engine.AssembleFrame(buffer); break;
        case 1: {
            HidReport report{};
            std::copy_n(buffer.begin(), std::min(buffer.size(), report.size() - 1), report.begin() + 1);
            engine.OnUsbReport(report);
            break;
        }
        case 2: engine.OnNetData(buffer); break;
        default:
            for (const std::uint8_t b : buffer)
                engine.OnSerialByte(b);
            break;
        }
        // The receiver never holds more than the longest reply.
        if (engine.Receiver().RxCount() > CReplyParser::kMaxFrameLen)
            std::abort();
    }

    engine.TransferProgress().SetObserver({});
    engine.UpdateProgress().SetObserver({});
    // Deliver (and so free) what the engine posted. Only a delivery to every
    // receiver lets Qt drop the delivered entries from its queue; one per
    // receiver leaves them there, and every later delivery walks them all.
    QCoreApplication::sendPostedEvents();
    return 0;
}
