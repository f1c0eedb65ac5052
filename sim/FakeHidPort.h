#pragma once
// A HidPort for tests and benchmarks: each plugged-in interface has a path, HID attributes
// and, behind it, a simulated device core. Output reports go to the core as
// the 64 bytes after the report id; what the core answers comes back as
// 64-byte input reports with the frame bytes packed one after the other,
// as the device sends them, each available once its delay has passed and,
// when the device holds it, once the device has let it go. A
// reply that ends the connection makes the interface vanish after its
// last report, or, on an interface whose device restarts, makes the handles
// open until then fail while the interface is there again for a new open.
// Unplugging makes the interface vanish at once: reads and writes of an open
// handle then fail.
//
// Header-only so that every test program and benchmark can use it. Each
// interface keeps a record of the last kWrittenKept output reports, so long
// runs do not grow without bound.
#include "link/UsbDeviceId.h"
#include "sim/SimDevice.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fakehid {

using Clock = std::chrono::steady_clock;

struct InputReport {
    HidReport bytes{};
    Clock::time_point ready{};
    std::uint64_t holdTicket = 0; // nonzero: held until the device releases it
};

// What one interface shares with the handles open on it.
struct FakeInterface {
    HidDeviceInfo info;
    SimDevice* device = nullptr; // null: an interface nothing answers on
    bool present = true;
    bool openable = true;
    bool goneAfterQueue = false; // the device dropped off after its last reply
    bool restartsAfterDrop = false; // a drop is a restart: the device is back at once
    bool restartAfterQueue = false; // it restarts once its last reply was read
    int restarts = 0;               // handles opened before the latest restart fail
    int opens = 0;
    int openHandles = 0; // handles not yet closed
    std::deque<InputReport> input;
    std::deque<HidReport> written; // the last kWrittenKept reports
    std::uint64_t writtenTotal = 0;
};

inline constexpr std::size_t kWrittenKept = 16384;

class FakeHidPort : public HidPort {
public:
    // Makes an interface appear (again). Its written reports are kept.
    void Plug(const HidDeviceInfo& info, SimDevice* device)
    {
        std::lock_guard lock(m_mutex);
        auto& iface = m_interfaces[info.path];
        if (!iface)
            iface = std::make_shared<FakeInterface>();
        iface->info = info;
        iface->device = device;
        iface->present = true;
        iface->goneAfterQueue = false;
        iface->restartAfterQueue = false;
        iface->input.clear();
        m_changed.notify_all();
    }

    // The plain device: vendor 0x0483, product 0x5750, version 0x0200.
    void PlugDevice(const std::string& path, SimDevice* device)
    {
        Plug({path, kUsbVendorId, kUsbProductId, kUsbVersion}, device);
    }

    void Unplug(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_interfaces.find(path); it != m_interfaces.end())
            it->second->present = false;
        m_changed.notify_all();
    }

    // Whether the device restarts when it drops off the bus after a reply
    // (as after a firmware step that restarts it): it is back at once, with
    // no test thread that must plug it in again in time.
    void SetRestartsAfterDrop(const std::string& path, bool restarts)
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_interfaces.find(path); it != m_interfaces.end())
            it->second->restartsAfterDrop = restarts;
    }

    // An interface another program holds open cannot be opened.
    void SetOpenable(const std::string& path, bool openable)
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_interfaces.find(path); it != m_interfaces.end())
            it->second->openable = openable;
    }

    int Opens(const std::string& path) const
    {
        std::lock_guard lock(m_mutex);
        auto it = m_interfaces.find(path);
        return it == m_interfaces.end() ? 0 : it->second->opens;
    }

    // Handles on the interface that their owner has not closed yet: the
    // device's view of whether a program still holds it.
    int OpenHandles(const std::string& path) const
    {
        std::lock_guard lock(m_mutex);
        auto it = m_interfaces.find(path);
        return it == m_interfaces.end() ? 0 : it->second->openHandles;
    }

    // The last output reports written to the interface (at most
    // kWrittenKept), oldest first.
    std::vector<HidReport> Written(const std::string& path) const
    {
        std::lock_guard lock(m_mutex);
        auto it = m_interfaces.find(path);
        if (it == m_interfaces.end())
            return {};
        return {it->second->written.begin(), it->second->written.end()};
    }

    // Every output report ever written to the interface, counted.
    std::uint64_t WrittenTotal(const std::string& path) const
    {
        std::lock_guard lock(m_mutex);
        auto it = m_interfaces.find(path);
        return it == m_interfaces.end() ? 0 : it->second->writtenTotal;
    }

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override
    {
        std::lock_guard lock(m_mutex);
        std::vector<HidDeviceInfo> out;
        for (const auto& [path, iface] : m_interfaces) {
            if (Present(*iface) && iface->info.vendorId == vendorId && iface->info.productId == productId)
                out.push_back(iface->info);
        }
        return out;
    }

    std::unique_ptr<HidDevice> Open(const std::string& path) override
    {
        std::lock_guard lock(m_mutex);
        auto it = m_interfaces.find(path);
        if (it == m_interfaces.end() || !Present(*it->second) || !it->second->openable)
            return nullptr;
        ++it->second->opens;
        ++it->second->openHandles;
        return std::make_unique<Handle>(*this, it->second);
    }

private:
    static bool Present(const FakeInterface& iface) { return iface.present && !(iface.goneAfterQueue && iface.input.empty()); }

    // Takes the next input report; the last one of a device that restarts
    // after it ends the handles open so far.
    static void PopInput(FakeInterface& iface)
    {
        iface.input.pop_front();
        RestartWhenDrained(iface);
    }
    static void RestartWhenDrained(FakeInterface& iface)
    {
        if (iface.restartAfterQueue && iface.input.empty()) {
            iface.restartAfterQueue = false;
            ++iface.restarts;
        }
    }

    class Handle : public HidDevice {
    public:
        Handle(FakeHidPort& port, std::shared_ptr<FakeInterface> iface)
            : m_port(port), m_iface(std::move(iface)), m_restartsAtOpen(m_iface->restarts)
        {
        }
        ~Handle() override
        {
            std::lock_guard lock(m_port.m_mutex);
            --m_iface->openHandles;
        }
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;

        bool Write(std::span<const std::uint8_t, kHidReportSize> report) override
        {
            std::unique_lock lock(m_port.m_mutex);
            if (!Live())
                return false;
            HidReport copy{};
            std::copy(report.begin(), report.end(), copy.begin());
            m_iface->written.push_back(copy);
            if (m_iface->written.size() > kWrittenKept)
                m_iface->written.pop_front();
            ++m_iface->writtenTotal;
            if (!m_iface->device)
                return true;
            SimDevice* device = m_iface->device;
            lock.unlock(); // the core has its own lock
            const auto chunks = device->Receive(std::span<const std::uint8_t>(report).subspan(1));
            lock.lock();
            Queue(chunks);
            m_port.m_changed.notify_all();
            return true;
        }

        ReadResult Read(std::span<std::uint8_t, kHidReportSize> report, std::chrono::milliseconds timeout) override
        {
            std::fill(report.begin(), report.end(), std::uint8_t{0});
            const auto deadline = Clock::now() + timeout;
            std::unique_lock lock(m_port.m_mutex);
            for (;;) {
                if (!Live())
                    return ReadResult::Failed;
                const auto now = Clock::now();
                if (!m_iface->input.empty() && Arrived(m_iface->input.front(), now)) {
                    const HidReport& next = m_iface->input.front().bytes;
                    std::copy(next.begin(), next.end(), report.begin());
                    PopInput(*m_iface);
                    return ReadResult::Report;
                }
                if (now >= deadline)
                    return ReadResult::TimedOut;
                auto until = deadline;
                if (!m_iface->input.empty()) {
                    const InputReport& next = m_iface->input.front();
                    // A release is not signalled here: look again every millisecond.
                    until = std::min(until, Released(next) ? next.ready : now + std::chrono::milliseconds(1));
                }
                m_port.m_changed.wait_until(lock, until);
            }
        }

        void Purge() override
        {
            std::lock_guard lock(m_port.m_mutex);
            if (!Live())
                return; // what is queued now is for the handles after the restart
            const auto now = Clock::now();
            while (!m_iface->input.empty() && Arrived(m_iface->input.front(), now))
                PopInput(*m_iface);
        }

    private:
        // The interface is there and its device has not restarted since this handle opened.
        bool Live() const { return Present(*m_iface) && m_iface->restarts == m_restartsAtOpen; }
        bool Released(const InputReport& report) const
        {
            return report.holdTicket == 0 || m_iface->device == nullptr || m_iface->device->IsReleased(report.holdTicket);
        }
        bool Arrived(const InputReport& report, Clock::time_point now) const
        {
            return report.ready <= now && Released(report);
        }

        // Packs the reply bytes into 64-byte reports; a chunk with a delay
        // starts a new report that is ready only after the delay, a held
        // chunk one that waits for its release (those after it queue behind).
        void Queue(const std::vector<SimChunk>& chunks)
        {
            auto ready = Clock::now();
            InputReport current{};
            std::size_t fill = 0;
            const auto flush = [&] {
                if (fill > 0) {
                    m_iface->input.push_back(current);
                    current = InputReport{};
                    fill = 0;
                }
            };
            for (const SimChunk& chunk : chunks) {
                if (chunk.delay.count() > 0) {
                    flush();
                    ready += chunk.delay;
                }
                if (chunk.holdTicket != 0) {
                    flush();
                    current.holdTicket = chunk.holdTicket;
                }
                for (std::uint8_t b : chunk.bytes) {
                    if (fill == 0)
                        current.ready = ready;
                    current.bytes[1 + fill++] = b;
                    if (fill == kHidReportDataSize)
                        flush();
                }
                if (chunk.closeAfter) {
                    flush();
                    if (m_iface->restartsAfterDrop) {
                        m_iface->restartAfterQueue = true;
                        RestartWhenDrained(*m_iface);
                    } else {
                        m_iface->goneAfterQueue = true;
                    }
                    return;
                }
            }
            flush();
        }

        FakeHidPort& m_port;
        std::shared_ptr<FakeInterface> m_iface;
        const int m_restartsAtOpen;
    };

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, std::shared_ptr<FakeInterface>> m_interfaces;
};

} // namespace fakehid
