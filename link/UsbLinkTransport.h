#pragma once
// The USB HID wire of the link transactions: a frame goes out as 65-byte
// reports (report id 0, then up to 64 frame bytes, the rest zero) and comes
// back report by report. There is no reconnect on this wire: a handle that
// was closed under the worker is opened again at the next transaction, and
// a device that left the bus (g_bLinkRunning dropped) ends every wait.
#include <memory>

#include "link/LinkTimings.h"
#include "link/LinkTransport.h"
#include "link/UsbDiscovery.h"

class UsbLinkTransport : public LinkTransport {
public:
    UsbLinkTransport(UsbDiscovery& usb, const LinkTimings& timings) : m_usb(usb), m_timings(timings) {}

    Wire Take() override;
    void Release() override { m_device.reset(); }
    bool Attached() const override;
    Sent Send(CSendData& packet) override;
    Received Receive(HeldLock& held, std::chrono::milliseconds wait, const LinkStop* stop,
                     std::span<std::uint8_t>& bytes) override;
    void Purge() override;

    // Both report buffers to zero (a link opens or closes); under the link lock.
    void ClearReports();

private:
    Received ReadReport(HidReport& report, std::chrono::milliseconds timeout, const LinkStop* stop);

    UsbDiscovery& m_usb;
    const LinkTimings m_timings;
    // This transaction's copy of the handle: a close on the UI thread
    // cannot pull it away while it is in use.
    std::shared_ptr<HidDevice> m_device;
    HidReport m_outReport{};
    HidReport m_inReport{};
};
