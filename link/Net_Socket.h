#pragma once
// The TCP client to the device's own Wi-Fi access point. It connects only
// when the PC has an adapter on the device's subnet and the device answers
// a ping, and it moves whole frames: one send per frame, receives of up to
// 400 bytes into g_netRxBuf, from which the transactions hand the bytes to
// the command engine.
//
// It owns the reachability thread, which, while the program has no TCP
// link, checks twice a second whether the device has become reachable and
// then posts WM_DEVICE_REACHABLE to the view.
//
// Threads: the socket is used by one thread at a time: the UI thread opens
// it while no link runs, the link worker uses it while it runs, and the
// view closes it only after stopping the worker. The reachability flag and
// the adapter under test are shared with the reachability thread.
#include <array>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include <QObject>

#include "link/LinkState.h"
#include "link/LinkStop.h"
#include "link/LinkTimings.h"
#include "link/Ping_Net_Thread.h"
#include "platform/ReachabilityProbe.h"

// Socket receive buffer; the engine takes its bytes from here.
inline constexpr std::size_t kNetRxBufSize = 400;
// What a firmware-step reply is read with.
inline constexpr std::size_t kNetShortRecvSize = 16;
extern std::array<std::uint8_t, kNetRxBufSize> g_netRxBuf;

// What one receive brought.
enum class NetRecvStatus {
    Data,     // bytes arrived (the length is above 0)
    TimedOut, // nothing within the receive time-out
    PeerLost, // the device closed or reset the connection, or there is no socket
    Stopped,  // the caller's stop was requested while waiting
};

class CNet_Socket {
public:
    explicit CNet_Socket(ReachabilityProbe& probe, const LinkTimings& timings = {});
    ~CNet_Socket();
    CNet_Socket(const CNet_Socket&) = delete;
    CNet_Socket& operator=(const CNet_Socket&) = delete;

    // The view, which hears WM_DEVICE_REACHABLE.
    void SetNotifyTarget(QObject* view) { m_pView.store(view); }

    // Starts the reachability timer (500 ms period).
    void StartPing();
    // Stops the timer, waiting for a running tick; without keepThread the
    // thread ends too.
    void StopPing(bool keepThread);

    // Opens the TCP link to g_deviceIp:g_nDevicePort. Refused unless the
    // device was found reachable and answers a ping now. The connect waits
    // at most the connect time-out (or until `stop`); a socket that did not
    // connect is closed.
    bool Connect(const LinkStop* stop = nullptr);
    bool Close();
    bool IsOpen() const { return m_socket.load() >= 0; }

    // Sends the whole buffer; false on a socket error or the send time-out.
    bool Send(std::span<const std::uint8_t> bytes);
    // One receive of up to 400 bytes into g_netRxBuf. `length` is the byte
    // count, or -1 when no data came.
    NetRecvStatus Receive(int& length, const LinkStop* stop = nullptr);
    // The same with at most 16 bytes (firmware-step replies).
    NetRecvStatus ReceiveShort(int& length, const LinkStop* stop = nullptr);
    // Sets the receive time-out of the open socket; on failure the socket is closed.
    bool SetRecvTimeout(int ms);

    bool FindDeviceAdapter();
    bool HasDeviceAdapter() { return FindDeviceAdapter(); }
    bool IsDeviceAdapterUp() { return FindDeviceAdapter(); }
    // The adapter found last against g_deviceIp.
    bool IsSameSubnet();
    // Per octet whose mask octet is 255: adapter and device octets must be
    // equal; at least one octet must take part. Unreadable text never matches.
    static bool IsSameSubnet(std::string_view adapterIp, std::string_view adapterMask, std::string_view deviceIp);

    // One system ping of g_deviceIp (ended early by `stop`).
    bool PingDevice(const LinkStop* stop = nullptr);
    // One reachability step; `stop` is requested when the timer stops.
    bool PingTick(const LinkStop& stop);

    int IsReachable() const { return m_bReachable.load(); }
    // The view clears it after a device restart.
    void SetReachable(int reachable) { m_bReachable.store(reachable); }

    CPing_Net_Thread& PingThread() { return m_pingThread; }

private:
    NetRecvStatus ReceiveInto(std::size_t maxBytes, int& length, const LinkStop* stop);

    ReachabilityProbe& m_probe;
    const LinkTimings m_timings;
    std::atomic<QObject*> m_pView{nullptr};
    std::atomic<int> m_socket{-1};
    std::atomic<int> m_bReachable{0};
    std::atomic<int> m_nSendTimeout;
    std::atomic<int> m_nRecvTimeout;
    std::mutex m_adapterLock;
    std::string m_adapterMask;
    std::string m_adapterIp;
    // Last: the thread calls back into this object and must go first.
    CPing_Net_Thread m_pingThread;
};

// The device's address as the transports use it: g_deviceIp, read under the data lock.
std::string DeviceIp();

// "host:port" with an IPv4 address and a port 1..65535; false otherwise.
bool ParseDeviceEndpoint(std::string_view text, std::string& host, std::uint16_t& port);

// Takes the device address from the settings (Net/Address, Net/Port) and
// lets VXT281_DEVICE=host:port override both. Stored values that are not an
// IPv4 address or a port keep the access-point defaults; a VXT281_DEVICE
// that is not host:port is named on `diagnostics` in one line with the
// address used instead. Called at start-up and when the device returned to
// its network defaults.
void LoadDeviceEndpoint(std::ostream& diagnostics = std::cerr);
