#pragma once
// Shared pieces of the transport, transaction and worker tests: a
// reachability probe that never pings anything, and a fixture that keeps
// every link global the tests touch and points the device at 127.0.0.1.
#include "EngineTestSupport.h"

#include "link/LinkState.h"
#include "link/LinkTimings.h"
#include "link/Net_Socket.h"
#include "link/UpdateState.h"
#include "model/DataDefine.h"
#include "model/DataLock.h"
#include "model/Texts.h"
#include "platform/ReachabilityProbe.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace linktest {

using namespace std::chrono_literals;

// Reachability decided by the test: an adapter list and a ping answer.
// A ping can be held until the test lets it go (or the caller cancels it).
class FakeProbe : public ReachabilityProbe {
public:
    std::vector<AdapterAddress> Adapters() override
    {
        std::lock_guard lock(m_mutex);
        ++m_adapterQueries;
        return m_adapters;
    }

    bool Ping(const std::string& address, std::chrono::milliseconds, const Cancelled& cancelled) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_pinged.push_back(address);
        }
        // A device that "answers" elsewhere would be connected to: tests
        // reach nothing but the loopback address.
        if (address.rfind("127.", 0) != 0) {
            ADD_FAILURE() << "a test asked to reach " << address;
            return false;
        }
        bool cancelledInHold = false;
        if (m_holdPing.load()) {
            ++m_pingsHeld;
            while (m_holdPing.load() && !cancelledInHold) {
                cancelledInHold = cancelled && cancelled();
                std::this_thread::sleep_for(1ms);
            }
            --m_pingsHeld;
        }
        return !cancelledInHold && m_answers.load();
    }

    void SetAdapters(std::vector<AdapterAddress> adapters)
    {
        std::lock_guard lock(m_mutex);
        m_adapters = std::move(adapters);
    }
    void SetAnswers(bool answers) { m_answers = answers; }
    // While held, a ping waits (until released or cancelled) and then answers.
    void HoldPing(bool hold) { m_holdPing = hold; }
    // A ping waits in the hold now.
    bool PingHeld() const { return m_pingsHeld.load() > 0; }
    int Pings() const
    {
        std::lock_guard lock(m_mutex);
        return static_cast<int>(m_pinged.size());
    }
    std::vector<std::string> Pinged() const
    {
        std::lock_guard lock(m_mutex);
        return m_pinged;
    }
    int AdapterQueries() const
    {
        std::lock_guard lock(m_mutex);
        return m_adapterQueries;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<AdapterAddress> m_adapters{{"127.0.0.1", "255.0.0.0"}};
    std::vector<std::string> m_pinged;
    int m_adapterQueries = 0;
    std::atomic<bool> m_answers{true};
    std::atomic<bool> m_holdPing{false};
    std::atomic<int> m_pingsHeld{0};
};

// Sets what the reachability thread last found, as a test's starting point.
// Only while that thread's timer is off: no tick runs then, and none starts
// before the program starts the timer again, whereas a running tick writes
// what the probe tells it over the test's value.
inline void SetFoundReachable(CNet_Socket& net, bool reachable)
{
    ASSERT_FALSE(net.PingThread().IsTimerOn()) << "a running reachability thread would write over the flag";
    net.SetReachable(reachable ? 1 : 0);
}

// Timings shrunk so that every time-out path ends within a second. Short
// reply waits are for a device that stays silent: one that answers may be
// kept off the processor longer than any of them, and a wait that runs out
// turns its answer into a silence (a reconnect, a second send, a give-up).
// A test whose device answers uses PatientTimings.
inline LinkTimings FastTimings()
{
    LinkTimings t;
    t.netSendTimeout = 200ms;
    t.netRecvTimeout = 300ms;
    t.netConnectTimeout = 500ms;
    t.netTransactionLimit = 600ms;
    t.netReconnectPause = 1ms;
    t.factoryResetWait = 5ms;
    t.factoryResetSettle = 1ms;
    t.netRetryPause = 1ms;
    t.pingPeriod = 1ms;
    t.pingTimeout = 200ms;
    t.pingTickPause = 0ms;
    t.restartAfterUpdate = 0ms;
    t.usbReportWait = 300ms;
    t.usbReportWaitLong = 600ms;
    t.usbTransactionLimit = 500ms;
    t.usbTransactionLimitLong = 800ms;
    t.usbFailPause = 0ms;
    t.usbPollPeriod = 5ms;
    t.workerWait = 20ms;
    t.workerPassPause = 0ms;
    t.workerIdleSleep = 1ms;
    t.connectButtonPause = 0ms;
    t.stopSlice = 2ms;
    return t;
}

// How long an answer that comes is waited for: far longer than a busy
// machine keeps a thread off the processor, so only a device that stays
// silent uses it up.
inline constexpr std::chrono::milliseconds kPatientWait = 10000ms;

// The fast timings, but a reply that comes is waited for, not given up on,
// however slow the machine: one the device holds while the test looks at the
// program, or one a busy machine delays.
inline LinkTimings PatientTimings()
{
    LinkTimings t = FastTimings();
    t.netRecvTimeout = kPatientWait;
    t.netTransactionLimit = kPatientWait;
    t.usbReportWait = kPatientWait;
    t.usbReportWaitLong = kPatientWait;
    t.usbTransactionLimit = kPatientWait;
    t.usbTransactionLimitLong = kPatientWait;
    return t;
}

// Waits (bounded) until `done` holds; the bound only keeps a broken test from hanging.
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = 60000ms)
{
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Aims the device at 127.0.0.1, with the link down.
class LinkGlobalsFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        {
            DataLockGuard guard(g_csData);
            g_deviceIp = "127.0.0.1";
        }
        g_bNetUp = 0;
        g_bLinkRunning = 0;
        g_bDeviceOnline = 0;
        g_bTransferBusy = 0;
        g_bUpdateRunning = 0;
        g_bUpdateWaiting = 0;
    }
};

} // namespace linktest
