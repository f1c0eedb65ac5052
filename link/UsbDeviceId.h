#pragma once
// The device's HID attributes; an interface is the device only when all three match.
#include <cstdint>

#include "platform/HidPort.h"

inline constexpr std::uint16_t kUsbVendorId = 0x0483;
inline constexpr std::uint16_t kUsbProductId = 0x5750;
inline constexpr std::uint16_t kUsbVersion = 0x0200;

inline bool IsTheDevice(const HidDeviceInfo& info)
{
    return info.vendorId == kUsbVendorId && info.productId == kUsbProductId && info.releaseNumber == kUsbVersion;
}
