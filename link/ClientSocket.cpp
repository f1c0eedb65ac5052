/*
 * Wraps a non-blocking IPv4 stream socket in blocking calls: each wait goes through poll with a
 * limit from LinkTimings instead of blocking in the kernel. Connect opens the socket, Send pushes
 * every byte under one deadline, and Receive reads once into the shared g_netRxBuf. StartTiming
 * starts a time budget that the following receives share until OnReceive, StopTiming or Close
 * clears it. OnReceive then passes the bytes it read to the engine.
 */
#include "link/ClientSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "link/Net_Socket.h"

namespace {

using std::chrono::milliseconds;

// Rounded up, so that a wait never ends before its deadline.
int RemainingMs(CClientSocket::Clock::time_point deadline)
{
    // ceil keeps a wait from ending early: 2.3 ms left gives 3. A deadline already past gives a
    // negative count, which is clamped to 0 so that poll returns at once instead of waiting
    // without end on -1.
    const auto left = std::chrono::ceil<milliseconds>(deadline - CClientSocket::Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

} // namespace

CClientSocket::CClientSocket(const LinkTimings& timings) : m_timings(timings) {}

CClientSocket::~CClientSocket()
{
    Close();
}

bool CClientSocket::Connect(const std::string& address, std::uint16_t port)
{
    in_addr ip{};
    // The address is checked before Close, so a malformed address returns false and leaves any
    // open connection in place.
    if (::inet_pton(AF_INET, address.c_str(), &ip) != 1)
        return false;
    Close();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    peer.sin_addr = ip;
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    // A non-blocking connect normally reports EINPROGRESS. Becoming writable within the connect
    // time-out only means the attempt finished; SO_ERROR tells whether it succeeded.
    if (!connected && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t len = sizeof error;
        connected = ::poll(&p, 1, static_cast<int>(m_timings.netConnectTimeout.count())) > 0
            && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
    }
    if (!connected) {
        ::close(fd);
        return false;
    }
    m_socket = fd;
    return true;
}

void CClientSocket::Close()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    m_bTiming = false;
}

bool CClientSocket::Send(std::span<const std::uint8_t> bytes)
{
    // One deadline covers the whole buffer, not each partial send.
    const auto deadline = Clock::now() + m_timings.netSendTimeout;
    while (!bytes.empty()) {
        if (m_socket < 0)
            return false;
        const ssize_t n = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A full send buffer is waited on only until the deadline; a poll time-out or poll error
        // falls through to false.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{m_socket, POLLOUT, 0};
            if (::poll(&p, 1, RemainingMs(deadline)) > 0)
                continue;
        }
        return false;
    }
    return true;
}

void CClientSocket::StartTiming()
{
    m_startTime = Clock::now();
    m_bTiming = true;
}

int CClientSocket::Receive()
{
    if (m_socket < 0)
        return -1;
    for (;;) {
        // Recomputed on each pass, so retries after EINTR or a spurious wake share the timed
        // budget instead of restarting it.
        const int wait = m_bTiming ? RemainingMs(m_startTime + m_timings.clientReceiveLimit)
                                   : static_cast<int>(m_timings.netRecvTimeout.count());
        pollfd p{m_socket, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            if (m_bTiming)
                m_elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - m_startTime);
            return -1;
        }
        const ssize_t n = ::recv(m_socket, g_netRxBuf.data(), g_netRxBuf.size(), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        return static_cast<int>(n);
    }
}

bool CClientSocket::OnReceive()
{
    m_bTiming = false;
    const int n = Receive();
    if (!m_pCommand || n <= 0)
        return false;
    std::this_thread::sleep_for(m_timings.clientFeedPause);
    return m_pCommand->OnNetData(std::span<std::uint8_t>(g_netRxBuf).first(static_cast<std::size_t>(n)));
}
