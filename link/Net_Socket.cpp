/*
 * Runs the TCP client to the device and the reachability steps that decide when it may connect.
 * Connect needs the reachability flag that PingTick sets and a fresh ping. It then connects
 * without blocking, bounded by the connect time-out and sliced by PollSliced so that a stop is
 * seen, and publishes the descriptor in m_socket only once connected. Send and ReceiveInto work on
 * that descriptor; every receive lands at the start of g_netRxBuf and waits at most m_nRecvTimeout
 * in all. LoadDeviceEndpoint fills g_deviceIp and g_nDevicePort, which DeviceIp, Connect and the
 * subnet checks read.
 */
#include "link/Net_Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>

#include "link/LinkState.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/Texts.h"
#include "platform/MessageIds.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

// Every receive writes from index 0, so the bytes of one receive are valid only until the next.
std::array<std::uint8_t, kNetRxBufSize> g_netRxBuf{};

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

bool ParseIpv4(std::string_view text, in_addr& out)
{
    const std::string copy(text); // inet_pton needs a terminated string
    // Empty text is refused before inet_pton, which returns 1 only for a valid IPv4 address.
    return !copy.empty() && ::inet_pton(AF_INET, copy.c_str(), &out) == 1;
}

bool SetTimeout(int fd, int option, int ms)
{
    timeval tv{};
    // Example: 1500 ms gives tv_sec 1 and tv_usec 500000.
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return ::setsockopt(fd, SOL_SOCKET, option, &tv, sizeof tv) == 0;
}

int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
    // Past the deadline the difference is negative; clamping it to 0 gives poll a non-blocking
    // wait and lets PollSliced see the deadline as passed.
    return static_cast<int>(std::max<long long>(left, 0));
}

// Waits for `events` on fd until the deadline, in slices so that a stop is
// seen. >0 ready, 0 deadline passed, -1 error, -2 stopped.
int PollSliced(int fd, short events, Clock::time_point deadline, milliseconds slice, const LinkStop* stop)
{
    for (;;) {
        if (stop && stop->Requested())
            return -2;
        const int left = RemainingMs(deadline);
        pollfd p{fd, events, 0};
        // The wait is the shorter of the time left and the slice, and the slice is at least 1 ms.
        // Example: with 250 ms left and a 100 ms slice, the waits are 100, 100, 50, then 0, which
        // ends with 0.
        const int r = ::poll(&p, 1, std::min(left, static_cast<int>(std::max<long long>(slice.count(), 1))));
        if (r > 0)
            return r;
        // A signal only restarts the wait; any other poll error is reported as -1.
        if (r < 0 && errno != EINTR)
            return -1;
        // A slice that ran out with time still left loops back to check the stop again.
        if (r == 0 && left == 0)
            return 0;
    }
}

const QString kAddressName = QStringLiteral("Address");
const QString kPortName = QStringLiteral("Port");

} // namespace

// Copied under g_csData, the lock LoadDeviceEndpoint writes it under, so the caller gets a whole
// string.
std::string DeviceIp()
{
    DataLockGuard guard(g_csData);
    return g_deviceIp;
}

// The time-outs are held in atomics because SetRecvTimeout may change the receive time-out that
// Connect and ReceiveInto read.
CNet_Socket::CNet_Socket(ReachabilityProbe& probe, const LinkTimings& timings)
    : m_probe(probe),
      m_timings(timings),
      m_nSendTimeout(static_cast<int>(timings.netSendTimeout.count())),
      m_nRecvTimeout(static_cast<int>(timings.netRecvTimeout.count()))
{
}

CNet_Socket::~CNet_Socket()
{
    // The reachability thread ends first, so no tick calls back into this object while it is torn
    // down.
    m_pingThread.Quit();
    Close();
}

void CNet_Socket::StartPing()
{
    // The owner is set on every start; StartTimer replaces any older timer.
    m_pingThread.SetOwner(this);
    m_pingThread.StartTimer(m_timings.pingPeriod);
}

void CNet_Socket::StopPing(bool keepThread)
{
    // StopTimer waits for a running tick. With keepThread the thread stays for a later StartPing.
    m_pingThread.StopTimer();
    if (!keepThread)
        m_pingThread.Quit();
}

bool CNet_Socket::Connect(const LinkStop* stop)
{
    // The flag comes from PingTick; the ping is repeated here because the device may have gone
    // since.
    if (m_bReachable.load() == 0 || !PingDevice(stop))
        return false;

    in_addr address{};
    // An address that does not parse fails before the old socket is touched.
    if (!ParseIpv4(DeviceIp(), address))
        return false;
    Close(); // a socket left from an earlier link is not leaked

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Each failure closes only the new descriptor. The old socket was already closed above, so
    // after any failure IsOpen is false.
    const auto fail = [fd] {
        ::close(fd);
        return false;
    };
    // Set before connecting so that the later blocking send and recv calls give up after these
    // times.
    if (!SetTimeout(fd, SO_SNDTIMEO, m_nSendTimeout.load()) || !SetTimeout(fd, SO_RCVTIMEO, m_nRecvTimeout.load()))
        return fail();

    // A device that does not answer must not hold the caller for long:
    // connect without blocking and give it the connect time-out.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    // The original flags are kept to restore blocking mode once connected.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return fail();
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(g_nDevicePort.load());
    peer.sin_addr = address;
    // A non-blocking connect usually reports EINPROGRESS; an immediate success skips the wait.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        if (errno != EINPROGRESS)
            return fail();
        const auto deadline = Clock::now() + m_timings.netConnectTimeout;
        // The deadline passing (0), a poll error (-1) and a stop (-2) all end the attempt.
        if (PollSliced(fd, POLLOUT, deadline, m_timings.stopSlice, stop) <= 0)
            return fail();
        int error = 0;
        socklen_t len = sizeof error;
        // Writable alone does not mean connected; SO_ERROR holds the outcome of the connect.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0 || error != 0)
            return fail();
    }
    // Blocking mode returns so that Send and recv wait under the time-outs set above.
    if (::fcntl(fd, F_SETFL, flags) != 0)
        return fail();
    // Published only when fully connected, so IsOpen never reports a half-open socket.
    m_socket.store(fd);
    return true;
}

bool CNet_Socket::Close()
{
    // The exchange hands the descriptor to a single caller, so it is closed once even if two calls
    // race. The result is always true.
    const int fd = m_socket.exchange(-1);
    if (fd >= 0)
        ::close(fd);
    return true;
}

bool CNet_Socket::Send(std::span<const std::uint8_t> bytes)
{
    const int fd = m_socket.load();
    if (fd < 0)
        return false;
    while (!bytes.empty()) {
        // MSG_NOSIGNAL: a device that went away is an error here, not a signal.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte send is treated as a failure too.
        if (n <= 0)
            return false; // includes the send time-out (EAGAIN)
        // Partial sends continue with the rest: 300 bytes sent as 200 leave 100 for the next call.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

NetRecvStatus CNet_Socket::Receive(int& length, const LinkStop* stop)
{
    return ReceiveInto(kNetRxBufSize, length, stop);
}

NetRecvStatus CNet_Socket::ReceiveShort(int& length, const LinkStop* stop)
{
    // The same path as Receive, capped at 16 bytes instead of 400.
    return ReceiveInto(kNetShortRecvSize, length, stop);
}

NetRecvStatus CNet_Socket::ReceiveInto(std::size_t maxBytes, int& length, const LinkStop* stop)
{
    // -1 stays unless data arrives.
    length = -1;
    const int fd = m_socket.load();
    if (fd < 0)
        return NetRecvStatus::PeerLost;
    // One deadline covers the whole receive, so retries after a spurious wake-up do not stretch
    // the wait past m_nRecvTimeout.
    const auto deadline = Clock::now() + milliseconds(m_nRecvTimeout.load());
    for (;;) {
        const int ready = PollSliced(fd, POLLIN, deadline, m_timings.stopSlice, stop);
        if (ready == -2)
            return NetRecvStatus::Stopped;
        if (ready == 0)
            return NetRecvStatus::TimedOut;
        if (ready < 0)
            return NetRecvStatus::PeerLost;
        // maxBytes never exceeds kNetRxBufSize; both callers pass a constant no larger.
        const ssize_t n = ::recv(fd, g_netRxBuf.data(), maxBytes, 0);
        if (n > 0) {
            length = static_cast<int>(n);
            return NetRecvStatus::Data;
        }
        // Interrupted or empty reads retry within the same deadline.
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // 0 bytes: the device closed the connection; any other error: it is gone.
        return NetRecvStatus::PeerLost;
    }
}

bool CNet_Socket::SetRecvTimeout(int ms)
{
    const int fd = m_socket.load();
    // A missing socket, a negative time or a failed option closes the socket and leaves the stored
    // time-out as it was.
    if (fd < 0 || ms < 0 || !SetTimeout(fd, SO_RCVTIMEO, ms)) {
        Close();
        return false;
    }
    // This value becomes the deadline of each later ReceiveInto.
    m_nRecvTimeout.store(ms);
    return true;
}

bool CNet_Socket::FindDeviceAdapter()
{
    const std::string device = DeviceIp();
    // The fields are written for each adapter tried. After a match they hold that adapter; after
    // no match they hold the last one tried; with no adapters they stay unchanged.
    for (const AdapterAddress& adapter : m_probe.Adapters()) {
        {
            std::lock_guard lock(m_adapterLock);
            m_adapterIp = adapter.ip;
            m_adapterMask = adapter.mask;
        }
        // The comparison uses the local copies, outside the lock.
        if (IsSameSubnet(adapter.ip, adapter.mask, device))
            return true;
    }
    return false;
}

bool CNet_Socket::IsSameSubnet()
{
    std::string ip;
    std::string mask;
    {
        // Copied under the lock because PingTick, on the reachability thread, may be rewriting
        // them through FindDeviceAdapter.
        std::lock_guard lock(m_adapterLock);
        ip = m_adapterIp;
        mask = m_adapterMask;
    }
    return IsSameSubnet(ip, mask, DeviceIp());
}

bool CNet_Socket::IsSameSubnet(std::string_view adapterIp, std::string_view adapterMask, std::string_view deviceIp)
{
    in_addr ip{};
    in_addr mask{};
    in_addr device{};
    if (!ParseIpv4(adapterIp, ip) || !ParseIpv4(adapterMask, mask) || !ParseIpv4(deviceIp, device))
        return false;
    const auto octets = [](in_addr a) {
        // In host order, index 0 is the first dotted octet.
        const std::uint32_t host = ntohl(a.s_addr);
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(host >> 24), static_cast<std::uint8_t>(host >> 16),
                                           static_cast<std::uint8_t>(host >> 8), static_cast<std::uint8_t>(host)};
    };
    const auto m = octets(mask);
    const auto a = octets(ip);
    const auto d = octets(device);
    int counted = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Only whole mask octets take part; a partial octet (240) is ignored.
        if (m[i] != 0xFF)
            continue;
        ++counted;
        if (a[i] != d[i])
            return false;
    }
    return counted > 0;
}

bool CNet_Socket::PingDevice(const LinkStop* stop)
{
    const std::string address = DeviceIp();
    // No address means no ping.
    if (address.empty())
        return false;
    // The probe polls this predicate to end early; without a stop it runs to its time-out.
    return m_probe.Ping(address, m_timings.pingTimeout, [stop] { return stop && stop->Requested(); });
}

bool CNet_Socket::PingTick(const LinkStop& stop)
{
    // With no adapter on the device's subnet the device counts as unreachable. A stopped tick
    // returns before writing the flag.
    if (!HasDeviceAdapter()) {
        if (stop.Requested())
            return false;
        m_bReachable.store(0);
        stop.SleepFor(m_timings.pingTickPause);
        return false;
    }
    if (stop.Requested())
        return false;

    // The flag is written only with what this tick finds (no adapter, or an
    // answer), never back with what it read here: the view clears it after
    // a device restart while a tick may be running, and that clear stands.
    int result = m_bReachable.load();
    // Only an unreachable device is pinged; once the flag is 1 each tick just pauses and returns
    // true until the view clears it.
    if (result == 0) {
        result = PingDevice(&stop) ? 1 : 0;
        if (result != 0) {
            // After a firmware update the device restarts: give it time.
            if (g_bUpdateDone.load() != 0 && !stop.SleepFor(m_timings.restartAfterUpdate))
                return false;
            // Nothing is posted once the timer was stopped; the flag stays
            // down so that the next timer finds the device again.
            if (stop.Requested())
                return false;
            // Cleared only once the device is found, so the restart wait applies once per update.
            g_bUpdateDone.store(0);
            // The flag first: the view's handler reads it at once.
            m_bReachable.store(1);
            PostMessage(m_pView.load(), WM_DEVICE_REACHABLE, 0, 0);
        }
    }
    if (stop.Requested())
        return false;
    // The pause ends early on a stop.
    stop.SleepFor(m_timings.pingTickPause);
    return result != 0;
}

bool ParseDeviceEndpoint(std::string_view text, std::string& host, std::uint16_t& port)
{
    // The last colon splits host from port; text with more colons leaves a colon in the host,
    // which then fails to parse.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view hostText = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    in_addr address{};
    if (!ParseIpv4(hostText, address))
        return false;
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    // The whole port text must be digits: a sign, trailing characters, 0, anything above 65535 or
    // a value too big for unsigned all fail.
    if (ec != std::errc{} || end != portText.data() + portText.size() || value == 0 || value > 65535)
        return false;
    char canonical[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address, canonical, sizeof canonical);
    // The host is rewritten from the parsed address, not copied from the input.
    host = canonical;
    port = static_cast<std::uint16_t>(value);
    return true;
}

namespace {

// The value as typed, on one line: control characters show as '?'.
std::string OneLine(const QByteArray& value)
{
    std::string line(value.constData(), static_cast<std::size_t>(value.size()));
    // Example: a value ending in a newline prints with '?' in its place.
    std::replace_if(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }, '?');
    return line;
}

} // namespace

void LoadDeviceEndpoint(std::ostream& diagnostics)
{
    // Defaults first; each later source replaces them only where its value is valid.
    std::string host(kDefaultDeviceIp);
    std::uint16_t port = kDefaultDevicePort;

    const std::string stored =
        settings::ReadString(settings::kKeyNet, kAddressName, QString::fromLatin1(kDefaultDeviceIp.data(),
                                                                                   static_cast<qsizetype>(kDefaultDeviceIp.size())))
            .trimmed()
            .toStdString();
    in_addr address{};
    // A bad stored address keeps the default; the stored port is judged on its own.
    if (ParseIpv4(stored, address))
        host = stored;
    const int storedPort = settings::ReadInt(settings::kKeyNet, kPortName, kDefaultDevicePort);
    // 0, negative values and values above 65535 keep the default port.
    if (storedPort > 0 && storedPort <= 65535)
        port = static_cast<std::uint16_t>(storedPort);

    const QByteArray env = qgetenv("VXT281_DEVICE");
    std::string envHost;
    std::uint16_t envPort = 0;
    // The variable overrides both parts only when the whole of it parses; otherwise the diagnostic
    // names it and the values chosen so far stand.
    if (!env.isEmpty()) {
        if (ParseDeviceEndpoint(std::string_view(env.constData(), static_cast<std::size_t>(env.size())), envHost,
                                envPort)) {
            host = envHost;
            port = envPort;
        } else {
            diagnostics << "VXT281_DEVICE \"" << OneLine(env)
                        << "\" is not host:port (an IPv4 address and a port 1 to 65535); using " << host << ':'
                        << port << " instead" << std::endl;
        }
    }

    {
        // The host is written under g_csData, the lock DeviceIp reads it under.
        DataLockGuard guard(g_csData);
        g_deviceIp = host;
    }
    g_nDevicePort = port;
}
