#pragma once
// Finding, choosing, opening and closing the device's HID interface, and
// noticing interfaces that come and go.
//
// The found paths, the free paths and the path in use are the program-wide
// g_hidPaths, g_freeHidPaths and g_hidDevicePath; this object is the only
// code that touches them while a link can run (under its own lock, because
// the link worker reopens the device when it finds the handle closed).
//
// Everything except OpenUsbDevice, Device and IsOpen runs on the UI thread.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "link/UsbDeviceId.h"
#include "link/LinkState.h"
#include "link/UsbClaims.h"

class UsbDiscovery {
public:
    UsbDiscovery(HidPort& port, UsbClaims& claims);
    UsbDiscovery(const UsbDiscovery&) = delete;
    UsbDiscovery& operator=(const UsbDiscovery&) = delete;

    // Rebuilds g_hidPaths from the interfaces whose vendor, product and
    // version all match. None found: every claim is cleared (all are
    // stale) and g_bLinkRunning drops. An open handle is left alone.
    bool EnumUsbDevices();
    bool IsUsbPathFree(const std::string& path);
    // The remembered path when it is free (without a new discovery), else
    // the first free path found; it becomes g_hidDevicePath.
    bool ChooseUsbDevice();
    bool ClaimUsbPath();
    bool ReleaseUsbPath();
    void ClearUsbClaims();
    void EnsureUsbKey();

    // Opens g_hidDevicePath: pending input is dropped, g_bLinkRunning := 1
    // and the path is claimed. The link worker calls it too.
    bool OpenUsbDevice();
    // Chooses and opens a device; on success g_nLinkType := LINK_USB.
    bool ConnectUsb();
    // Closes the open handle (if any) and then connects.
    bool ReconnectUsb();
    // Closes the handle; the worker's copy of it stays usable until its
    // transaction ends.
    void CloseUsbDevice();

    // The open device, or null. The link worker holds its copy for a whole transaction.
    std::shared_ptr<HidDevice> Device() const;
    bool IsOpen() const { return Device() != nullptr; }

    std::string DevicePath() const;
    void SetDevicePath(const std::string& path);
    // The device at `path` is plugged in now (a fresh look, nothing kept).
    bool IsPresent(const std::string& path);
    std::vector<std::string> Paths() const;
    // The found paths that no copy of the program claims (g_freeHidPaths).
    std::vector<std::string> CollectFreePaths();
    std::vector<std::string> FreePaths() const;

    // Arrival and removal: what appeared and what went since the last look.
    // The first look (StartWatch) only remembers what is there.
    struct Changes {
        std::vector<HidDeviceInfo> arrived;
        std::vector<std::string> removed;
    };
    void StartWatch();
    Changes PollDeviceChanges();
    // The device at `path` was found gone outside a look: the next look sees
    // it arrive if it is back by then.
    void ForgetSeen(const std::string& path);

private:
    bool OpenPath(const std::string& path);

    HidPort& m_port;
    UsbClaims& m_claims;
    mutable std::mutex m_lock;
    std::shared_ptr<HidDevice> m_device;
    std::set<std::string> m_seen;
};

// Device paths are compared as the system names them, without regard to case.
bool SameDevicePath(const std::string& a, const std::string& b);
