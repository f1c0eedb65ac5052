#pragma once
// A blocking TCP client socket that hands what it receives to the command
// engine. It is a piece of an earlier link design: the view holds one but
// never connects it (the live TCP link is CNet_Socket).
//
// A receive made while timing runs gives up once the timed call has lasted
// the limit (1 s), so a silent peer cannot hold its caller.
#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "link/KTVCommand.h"
#include "link/LinkTimings.h"

class CClientSocket {
public:
    using Clock = std::chrono::steady_clock;

    explicit CClientSocket(const LinkTimings& timings = {});
    ~CClientSocket();
    CClientSocket(const CClientSocket&) = delete;
    CClientSocket& operator=(const CClientSocket&) = delete;

    // The engine that gets the received bytes; may be null.
    void SetCommand(CKTVCommand* command) { m_pCommand = command; }

    // Connects to an IPv4 address; waits at most the connect time-out.
    bool Connect(const std::string& address, std::uint16_t port);
    void Close();
    bool IsOpen() const { return m_socket >= 0; }
    // Sends all bytes; false on an error or the send time-out.
    bool Send(std::span<const std::uint8_t> bytes);

    // Bytes have arrived: timing stops, one receive of up to 400 bytes into
    // g_netRxBuf, and with an engine, after a short pause, the bytes go to
    // OnNetData. True when the engine took a complete reply.
    bool OnReceive();
    // One receive into g_netRxBuf. While timing, it gives up when the timed
    // call has lasted the limit, else after the receive time-out. The byte
    // count, 0 when the peer closed, -1 on an error or when it gave up.
    int Receive();

    void StartTiming();
    void StopTiming() { m_bTiming = false; }
    bool IsTiming() const { return m_bTiming; }
    // How long the last timed call had lasted when it ended.
    std::chrono::milliseconds Elapsed() const { return m_elapsed; }

    // Nothing is logged: the frames of a firmware update pass through here
    // unseen.
    static void LogReport(std::span<const std::uint8_t> /*bytes*/) {}

private:
    const LinkTimings m_timings;
    CKTVCommand* m_pCommand = nullptr;
    int m_socket = -1;
    bool m_bTiming = false;
    Clock::time_point m_startTime{};
    std::chrono::milliseconds m_elapsed{0};
};
