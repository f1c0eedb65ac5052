#include "link/UsbLinkTransport.h"

#include <algorithm>

#include "link/LinkState.h"
#include "link/SendData.h"

LinkTransport::Wire UsbLinkTransport::Take()
{
    m_device = m_usb.Device();
    if (m_device)
        return Wire::Ready;
    return m_usb.OpenUsbDevice() ? Wire::Reopened : Wire::Lost;
}

bool UsbLinkTransport::Attached() const
{
    // Discovery drops the flag when the device leaves the bus.
    return g_bLinkRunning.load() != 0;
}

LinkTransport::Sent UsbLinkTransport::Send(CSendData& packet)
{
    packet.ResetSendPos();
    while (packet.NextReport(m_outReport)) {
        // A failed write shows up as a read time-out; the device decides.
        m_device->Write(m_outReport);
        if (!Attached())
            return Sent::Dropped;
    }
    return Sent::Done;
}

LinkTransport::Received UsbLinkTransport::ReadReport(HidReport& report, std::chrono::milliseconds timeout,
                                                     const LinkStop* stop)
{
    // In slices, so that a stop does not wait out a long device time-out.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (stop != nullptr && stop->Requested())
            return Received::Stopped;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const auto slice = std::clamp(left, std::chrono::milliseconds::zero(), m_timings.stopSlice);
        switch (m_device->Read(report, slice)) {
        case HidDevice::ReadResult::Report:
            return Received::Bytes;
        case HidDevice::ReadResult::Failed:
            return Received::Lost;
        case HidDevice::ReadResult::TimedOut:
            if (left <= slice)
                return Received::TimedOut;
            break;
        }
    }
}

LinkTransport::Received UsbLinkTransport::Receive(HeldLock& held, std::chrono::milliseconds wait, const LinkStop* stop,
                                                  std::span<std::uint8_t>& bytes)
{
    if (!m_device)
        return Received::Lost;
    // Read into a buffer of this call's own: the UI thread may clear the
    // report buffers meanwhile, under the link lock.
    HidReport report{};
    const Received got = WithoutLinkLock(held, [&] { return ReadReport(report, wait, stop); });
    if (got == Received::Bytes) {
        m_inReport = report;
        bytes = m_inReport;
    }
    return got;
}

void UsbLinkTransport::Purge()
{
    if (m_device)
        m_device->Purge();
}

void UsbLinkTransport::ClearReports()
{
    std::lock_guard held(g_csLink);
    m_outReport.fill(0);
    m_inReport.fill(0);
}
