/*
 * Serves a SimDevice on loopback TCP from one background thread. Run accepts a connection and
 * Serve keeps it until the client leaves, a stop or a drop is asked for, or a reply ends the link.
 * Other threads set the atomic m_stop and m_drop flags and write a byte to a nonblocking
 * self-pipe, so that any blocking poll wakes up and the loop checks the flags again. Received
 * bytes go to SimDevice::Receive, and the returned chunks are sent in order, each honouring its
 * delay, hold ticket and closeAfter.
 */
#include "sim/SimServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>

namespace {

void CloseFd(int& fd)
{
    if (fd >= 0) {
        ::close(fd);
        // Setting -1 lets fail, Stop and the destructor all call this without closing a descriptor
        // twice.
        fd = -1;
    }
}

// Sends everything; false when the peer is gone.
bool SendAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE. The loop
        // also finishes partial sends.
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

SimServer::SimServer(SimDevice& device) : m_device(device) {}

SimServer::~SimServer()
{
    Stop();
}

bool SimServer::Start(std::uint16_t port, std::string* error)
{
    // The message is built before the closes, so errno still belongs to the call that failed. A
    // failed Start leaves every descriptor at -1 for a retry.
    const auto fail = [&](const char* what) {
        if (error)
            *error = std::string(what) + ": " + std::strerror(errno);
        CloseFd(m_listenFd);
        CloseFd(m_wakeRead);
        CloseFd(m_wakeWrite);
        return false;
    };
    if (m_thread.joinable())
        return true;

    int pipeFds[2];
    // Nonblocking, so the drain loops stop once the pipe is empty and Wake never blocks on a full
    // pipe.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail("pipe");
    m_wakeRead = pipeFds[0];
    m_wakeWrite = pipeFds[1];

    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return fail("socket");
    const int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // never any other interface
    if (::bind(m_listenFd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0)
        return fail("bind 127.0.0.1");
    if (::listen(m_listenFd, 4) != 0)
        return fail("listen");
    socklen_t len = sizeof addr;
    // With port 0 this reads back the port the system chose.
    if (::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return fail("getsockname");
    m_port = ntohs(addr.sin_port);

    m_stop = false;
    m_thread = std::thread([this] { Run(); });
    return true;
}

void SimServer::Stop()
{
    if (m_thread.joinable()) {
        // Setting the flag before waking means the woken loop sees it. Joining before the closes
        // keeps the thread from polling closed descriptors.
        m_stop = true;
        Wake();
        m_thread.join();
    }
    CloseFd(m_listenFd);
    CloseFd(m_wakeRead);
    CloseFd(m_wakeWrite);
}

void SimServer::DropClient()
{
    m_drop = true;
    Wake();
}

void SimServer::Wake()
{
    if (m_wakeWrite >= 0) {
        const std::uint8_t b = 1;
        // If the pipe is full, a wake is already pending, so a failed write loses nothing.
        [[maybe_unused]] const auto n = ::write(m_wakeWrite, &b, 1);
    }
}

void SimServer::Run()
{
    while (!m_stop) {
        std::array<pollfd, 2> fds{{{m_listenFd, POLLIN, 0}, {m_wakeRead, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            std::array<std::uint8_t, 64> sink{};
            // Stop's wake also lands here, and the while condition then sees m_stop.
            while (::read(m_wakeRead, sink.data(), sink.size()) > 0) {
            }
            m_drop = false; // nothing to drop while nobody is connected
            continue;
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        ++m_accepted;
        // Serve blocks until this connection ends, so only one client is served at a time.
        Serve(client);
    }
}

bool SimServer::WaitInterruptible(std::chrono::milliseconds delay)
{
    const auto until = std::chrono::steady_clock::now() + delay;
    // poll may return early on a wake or a signal, so the loop checks the clock again. It returns
    // true only once the deadline has passed.
    while (!m_stop && !m_drop) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return true;
        // Rounded up: a part of a millisecond left is waited for, not skipped.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
        pollfd wake{m_wakeRead, POLLIN, 0};
        ::poll(&wake, 1, static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count(), INT_MAX)));
        if (wake.revents & POLLIN) {
            std::array<std::uint8_t, 64> sink{};
            // Draining the pipe here may consume a wake meant for Serve, but the flags persist and
            // are checked by both loops.
            while (::read(m_wakeRead, sink.data(), sink.size()) > 0) {
            }
        }
    }
    return false;
}

bool SimServer::WaitReleased(std::uint64_t holdTicket)
{
    // The release comes from a test thread that knows nothing of the wake
    // pipe: look again every millisecond.
    while (!m_device.IsReleased(holdTicket)) {
        if (!WaitInterruptible(std::chrono::milliseconds(1)))
            return false;
    }
    return true;
}

void SimServer::Serve(int client)
{
    const int one = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // This keeps a half frame left by the previous connection from being joined to the new bytes.
    m_device.ResetReceiver();
    // Cleared before the client is shown: a drop asked for once HasClient()
    // holds belongs to this connection and must not be wiped out.
    m_drop = false;
    m_clientOpen = true;

    std::array<std::uint8_t, 1024> buf{};
    bool open = true;
    while (open && !m_stop && !m_drop) {
        std::array<pollfd, 3> fds{{{client, POLLIN, 0}, {m_wakeRead, POLLIN, 0}, {m_listenFd, POLLIN, 0}}};
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (fds[1].revents & POLLIN) {
            std::array<std::uint8_t, 64> sink{};
            while (::read(m_wakeRead, sink.data(), sink.size()) > 0) {
            }
            // The wake pipe is checked before the client, so a stop or drop wins over pending
            // input.
            continue; // the loop condition sees stop or drop
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // The client first: when it has just gone, a waiting connection
            // is the next program, not a second one.
            const ssize_t n = ::recv(client, buf.data(), buf.size(), 0);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero is an orderly close by the peer; any other error also ends the connection.
            if (n <= 0)
                break;
            // False means closeAfter, a failed send, or a stop or drop during a wait.
            open = Answer(client, std::span<const std::uint8_t>(buf.data(), static_cast<std::size_t>(n)));
            continue;
        }
        if (fds[2].revents & POLLIN) {
            // Busy with another program: a second connection is refused.
            const int other = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (other >= 0)
                ::close(other);
        }
    }
    m_clientOpen = false;
    ::shutdown(client, SHUT_RDWR);
    ::close(client);
    // Clearing the flag after the close keeps a drop aimed at this connection from ending the next
    // one.
    m_drop = false;
}

bool SimServer::Answer(int client, std::span<const std::uint8_t> received)
{
    // Receive returns every chunk at once; waiting and sending happen here, outside the device.
    for (const SimChunk& chunk : m_device.Receive(received)) {
        if (chunk.delay.count() > 0 && !WaitInterruptible(chunk.delay))
            return false;
        // Ticket 0 passes at once, because IsReleased compares it against a counter that starts at
        // 0.
        if (!WaitReleased(chunk.holdTicket))
            return false;
        if (!chunk.bytes.empty() && !SendAll(client, chunk.bytes.data(), chunk.bytes.size()))
            return false;
        // Ending here closes the connection after these bytes, as a device restart would.
        if (chunk.closeAfter)
            return false;
    }
    return true;
}
