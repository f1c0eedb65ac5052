/*
 * Finds the device's HID interfaces through HidPort, keeps the found, free and chosen paths in
 * globals under m_lock, and asks UsbClaims which paths other copies hold. ConnectUsb goes through
 * ChooseUsbDevice, which may call EnumUsbDevices, then OpenUsbDevice, which opens the path into
 * m_device and claims it. StartWatch and PollDeviceChanges compare one enumeration with the next
 * through m_seen.
 */
#include "link/UsbDiscovery.h"

#include <algorithm>
#include <cctype>

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "model/Texts.h"

bool SameDevicePath(const std::string& a, const std::string& b)
{
    // The size check comes first because std::equal with three iterators reads a.size() characters
    // of b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // Cast to unsigned char, because std::tolower on a negative char is undefined.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

UsbDiscovery::UsbDiscovery(HidPort& port, UsbClaims& claims) : m_port(port), m_claims(claims) {}

bool UsbDiscovery::EnumUsbDevices()
{
    std::vector<std::string> found;
    // Enumerate filters by vendor and product only; IsTheDevice also drops interfaces with another
    // release number.
    for (const HidDeviceInfo& info : m_port.Enumerate(kUsbVendorId, kUsbProductId)) {
        if (IsTheDevice(info))
            found.push_back(info.path);
    }
    const bool any = !found.empty();
    {
        // The list is built outside the lock and swapped in, so a reader sees either the old list
        // or the new one.
        std::lock_guard lock(m_lock);
        g_hidPaths = std::move(found);
    }
    if (!any) {
        // No device at all: whatever claims exist are left from copies that ended.
        m_claims.ClearUsbClaims();
        g_bLinkRunning = 0;
    }
    return any;
}

bool UsbDiscovery::IsPresent(const std::string& path)
{
    for (const HidDeviceInfo& info : m_port.Enumerate(kUsbVendorId, kUsbProductId))
        if (IsTheDevice(info) && SameDevicePath(info.path, path))
            return true;
    return false;
}

bool UsbDiscovery::IsUsbPathFree(const std::string& path)
{
    return m_claims.IsUsbPathFree(path);
}

bool UsbDiscovery::ChooseUsbDevice()
{
    // A remembered path is kept when no copy claims it; whether it is still plugged in only shows
    // when it is opened.
    const std::string remembered = DevicePath();
    if (!remembered.empty() && IsUsbPathFree(remembered))
        return true;
    if (!EnumUsbDevices())
        return false;
    for (const std::string& path : Paths()) {
        if (IsUsbPathFree(path)) {
            SetDevicePath(path);
            return true;
        }
    }
    // With no free path, the chosen path is cleared so that a later open does not reuse a claimed
    // one.
    SetDevicePath({});
    return false;
}

bool UsbDiscovery::ClaimUsbPath()
{
    return m_claims.ClaimUsbPath(DevicePath());
}

bool UsbDiscovery::ReleaseUsbPath()
{
    const std::string path = DevicePath();
    if (!path.empty())
        m_claims.ReleaseUsbPath(path);
    return true;
}

void UsbDiscovery::ClearUsbClaims()
{
    m_claims.ClearUsbClaims();
}

void UsbDiscovery::EnsureUsbKey()
{
    m_claims.EnsureUsbKey();
}

bool UsbDiscovery::OpenPath(const std::string& path)
{
    // Open runs without m_lock, so a slow open does not block Device; an empty path never reaches
    // it.
    std::shared_ptr<HidDevice> device = path.empty() ? nullptr : m_port.Open(path);
    if (!device) {
        std::lock_guard lock(m_lock);
        // A failed open also drops any previously open handle.
        m_device.reset();
        return false;
    }
    // Input is purged before the handle is published, so the worker never reads stale input
    // through Device.
    device->Purge();
    {
        std::lock_guard lock(m_lock);
        m_device = std::move(device);
    }
    g_bLinkRunning = 1;
    return true;
}

bool UsbDiscovery::OpenUsbDevice()
{
    if (!OpenPath(DevicePath()))
        return false;
    // The claim's result is not checked, because UsbClaims::ClaimUsbPath returns true in every
    // case.
    ClaimUsbPath();
    return true;
}

bool UsbDiscovery::ConnectUsb()
{
    // When the chosen path fails to open, each free found path is tried in order. If the
    // remembered path was free, no new enumeration ran first, so this list comes from the last
    // one.
    if (ChooseUsbDevice() && OpenUsbDevice()) {
        g_nLinkType = LINK_USB;
        return true;
    }
    for (const std::string& path : Paths()) {
        if (!IsUsbPathFree(path))
            continue;
        // Set first, because OpenUsbDevice opens whatever g_hidDevicePath holds.
        SetDevicePath(path);
        if (OpenUsbDevice()) {
            g_nLinkType = LINK_USB;
            return true;
        }
    }
    SetDevicePath({});
    return false;
}

bool UsbDiscovery::ReconnectUsb()
{
    CloseUsbDevice();
    return ConnectUsb();
}

void UsbDiscovery::CloseUsbDevice()
{
    // gone is declared before the guard and destroyed after it, so if this held the last
    // reference, the device is released after m_lock is unlocked.
    std::shared_ptr<HidDevice> gone;
    std::lock_guard lock(m_lock);
    gone.swap(m_device);
}

std::shared_ptr<HidDevice> UsbDiscovery::Device() const
{
    std::lock_guard lock(m_lock);
    // A copy: the caller's reference keeps the device usable after CloseUsbDevice.
    return m_device;
}

std::string UsbDiscovery::DevicePath() const
{
    std::lock_guard lock(m_lock);
    return g_hidDevicePath;
}

void UsbDiscovery::SetDevicePath(const std::string& path)
{
    std::lock_guard lock(m_lock);
    g_hidDevicePath = path;
}

std::vector<std::string> UsbDiscovery::Paths() const
{
    std::lock_guard lock(m_lock);
    return g_hidPaths;
}

std::vector<std::string> UsbDiscovery::CollectFreePaths()
{
    // IsUsbPathFree works on lock files, so the list is built outside m_lock and stored
    // afterwards.
    std::vector<std::string> free;
    for (const std::string& path : Paths()) {
        if (IsUsbPathFree(path))
            free.push_back(path);
    }
    std::lock_guard lock(m_lock);
    g_freeHidPaths = free;
    return free;
}

std::vector<std::string> UsbDiscovery::FreePaths() const
{
    std::lock_guard lock(m_lock);
    return g_freeHidPaths;
}

void UsbDiscovery::StartWatch()
{
    // m_seen holds every interface of this vendor and product, with no version check.
    m_seen.clear();
    for (const HidDeviceInfo& info : m_port.Enumerate(kUsbVendorId, kUsbProductId))
        m_seen.insert(info.path);
}

UsbDiscovery::Changes UsbDiscovery::PollDeviceChanges()
{
    Changes changes;
    std::set<std::string> now;
    for (const HidDeviceInfo& info : m_port.Enumerate(kUsbVendorId, kUsbProductId)) {
        now.insert(info.path);
        // The match is exact here, unlike the case-blind match in ForgetSeen.
        if (m_seen.count(info.path) == 0)
            changes.arrived.push_back(info);
    }
    // Seen {A, B} and now {B, C}: C arrived and A was removed.
    for (const std::string& path : m_seen) {
        if (now.count(path) == 0)
            changes.removed.push_back(path);
    }
    m_seen = std::move(now);
    return changes;
}

void UsbDiscovery::ForgetSeen(const std::string& path)
{
    // Removes every entry matching the path regardless of case.
    std::erase_if(m_seen, [&path](const std::string& seen) { return SameDevicePath(seen, path); });
}
