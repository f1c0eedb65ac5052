#pragma once
// Serves a SimDevice over TCP on 127.0.0.1 only, one connection at a time
// (the device talks to one program; a second connection is closed at once).
// Runs on its own thread; tests start it in-process on port 0 and read back
// the port the system chose.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <thread>

#include "sim/SimDevice.h"

class SimServer {
public:
    explicit SimServer(SimDevice& device);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port). False with a reason
    // in `error` when the port cannot be had.
    bool Start(std::uint16_t port = 0, std::string* error = nullptr);
    // Closes the connection and the listener and joins the thread.
    void Stop();

    std::uint16_t Port() const { return m_port.load(); }
    bool HasClient() const { return m_clientOpen.load(); }
    int ConnectionsAccepted() const { return m_accepted.load(); }
    // Drops the current connection, as a device restart or a lost link would.
    void DropClient();

private:
    void Run();
    void Serve(int client);
    // Hands received bytes to the device and sends its answer; false when the connection is to end.
    bool Answer(int client, std::span<const std::uint8_t> received);
    // Waits at least `delay`; false when a stop or a drop cut it short.
    bool WaitInterruptible(std::chrono::milliseconds delay);
    // Waits until the device lets a held reply go; false when a stop or a drop cut it short.
    bool WaitReleased(std::uint64_t holdTicket);
    void Wake();

    SimDevice& m_device;
    std::thread m_thread;
    int m_listenFd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_drop{false};
    std::atomic<bool> m_clientOpen{false};
    std::atomic<int> m_accepted{0};
    std::atomic<std::uint16_t> m_port{0};
};
