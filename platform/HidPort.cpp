#include "platform/HidPort.h"

#include <hidapi.h>

#include <algorithm>
#include <limits>

namespace {

// Reports waiting in the driver are dropped up to this many at a time; a
// device that keeps sending is not drained for ever.
constexpr int kPurgeMaxReports = 64;

class HidApiDevice : public HidDevice {
public:
    explicit HidApiDevice(hid_device* handle) : m_handle(handle) {}
    ~HidApiDevice() override { hid_close(m_handle); }
    HidApiDevice(const HidApiDevice&) = delete;
    HidApiDevice& operator=(const HidApiDevice&) = delete;

    bool Write(std::span<const std::uint8_t, kHidReportSize> report) override
    {
        // Byte 0 is the report id (0): hidapi sends the 64 bytes after it.
        return hid_write(m_handle, report.data(), report.size()) >= 0;
    }

    ReadResult Read(std::span<std::uint8_t, kHidReportSize> report, std::chrono::milliseconds timeout) override
    {
        std::fill(report.begin(), report.end(), std::uint8_t{0});
        const auto ms = static_cast<int>(std::clamp<long long>(timeout.count(), 0, std::numeric_limits<int>::max()));
        // The device uses no numbered reports: hidapi returns the data alone.
        const int n = hid_read_timeout(m_handle, report.data() + 1, kHidReportDataSize, ms);
        if (n < 0)
            return ReadResult::Failed;
        return n == 0 ? ReadResult::TimedOut : ReadResult::Report;
    }

    void Purge() override
    {
        std::array<std::uint8_t, kHidReportDataSize> sink{};
        for (int i = 0; i < kPurgeMaxReports; ++i) {
            if (hid_read_timeout(m_handle, sink.data(), sink.size(), 0) <= 0)
                break;
        }
    }

private:
    hid_device* m_handle;
};

} // namespace

HidApiPort::HidApiPort() : m_bInitialised(hid_init() == 0) {}

HidApiPort::~HidApiPort()
{
    if (m_bInitialised)
        hid_exit();
}

std::vector<HidDeviceInfo> HidApiPort::Enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<HidDeviceInfo> out;
    if (!m_bInitialised)
        return out;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* d = list; d != nullptr; d = d->next) {
        if (d->path == nullptr)
            continue;
        out.push_back({d->path, d->vendor_id, d->product_id, d->release_number});
    }
    hid_free_enumeration(list);
    return out;
}

std::unique_ptr<HidDevice> HidApiPort::Open(const std::string& path)
{
    if (!m_bInitialised || path.empty())
        return nullptr;
    hid_device* handle = hid_open_path(path.c_str());
    if (handle == nullptr)
        return nullptr;
    return std::make_unique<HidApiDevice>(handle);
}
