#pragma once
// The USB HID side of the link, behind an interface: enumerate interfaces
// by vendor and product, open one by its path, write 65-byte output
// reports (byte 0 the report id 0) and read input reports with a time-out.
// HidApiPort is the real one (hidapi); tests put a simulated device behind
// the same interface.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A HID report: byte 0 is the report id (0), bytes 1..64 carry frame bytes.
inline constexpr std::size_t kHidReportSize = 65;
inline constexpr std::size_t kHidReportDataSize = kHidReportSize - 1;
using HidReport = std::array<std::uint8_t, kHidReportSize>;

struct HidDeviceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t releaseNumber = 0; // the HID version number
};

// One open HID interface. Closing is the destructor.
class HidDevice {
public:
    enum class ReadResult {
        Report,   // one input report arrived
        TimedOut, // none within the time-out
        Failed,   // the device is gone or the read failed
    };

    virtual ~HidDevice() = default;

    // Writes one output report; false when the write failed.
    virtual bool Write(std::span<const std::uint8_t, kHidReportSize> report) = 0;
    // Waits up to `timeout` for one input report: byte 0 becomes the report
    // id 0, bytes 1..64 the report's data (zero where the report was shorter).
    virtual ReadResult Read(std::span<std::uint8_t, kHidReportSize> report, std::chrono::milliseconds timeout) = 0;
    // Drops input reports that are already waiting.
    virtual void Purge() = 0;
};

class HidPort {
public:
    virtual ~HidPort() = default;
    // Every HID interface with this vendor and product id, whatever its version.
    virtual std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;
    // Opens the interface for reading and writing; null when it cannot be opened.
    virtual std::unique_ptr<HidDevice> Open(const std::string& path) = 0;
};

// hidapi (hidraw back end on Linux).
class HidApiPort : public HidPort {
public:
    HidApiPort();
    ~HidApiPort() override;
    HidApiPort(const HidApiPort&) = delete;
    HidApiPort& operator=(const HidApiPort&) = delete;

    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<HidDevice> Open(const std::string& path) override;

private:
    bool m_bInitialised = false;
};
