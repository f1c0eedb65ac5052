// The fake HID port keeps a bounded record of what was written to it, and
// knows which handles are still open.
#include "sim/FakeHidPort.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(FakeHidPort, KeepsTheLastReportsAndCountsThemAll)
{
    fakehid::FakeHidPort port;
    const std::string path = "/dev/hidraw-record";
    port.Plug({path, kUsbVendorId, kUsbProductId, kUsbVersion}, nullptr); // nothing answers
    auto handle = port.Open(path);
    ASSERT_NE(handle, nullptr);
    const std::size_t total = fakehid::kWrittenKept + 10;
    for (std::size_t n = 0; n < total; ++n) {
        HidReport report{};
        report[1] = static_cast<std::uint8_t>(n);
        report[2] = static_cast<std::uint8_t>(n >> 8);
        ASSERT_TRUE(handle->Write(report));
    }
    const auto kept = port.Written(path);
    ASSERT_EQ(kept.size(), fakehid::kWrittenKept);
    EXPECT_EQ(port.WrittenTotal(path), total);
    // Oldest first: the ten earliest went.
    EXPECT_EQ(kept.front()[1], 10);
    EXPECT_EQ(kept.back()[1], static_cast<std::uint8_t>(total - 1));
    EXPECT_EQ(kept.back()[2], static_cast<std::uint8_t>((total - 1) >> 8));
}

// Opening counts a handle; closing it (also after the device was pulled) uncounts it.
TEST(FakeHidPort, CountsTheHandlesStillOpen)
{
    fakehid::FakeHidPort port;
    const std::string path = "/dev/hidraw-handles";
    EXPECT_EQ(port.OpenHandles(path), 0);
    port.Plug({path, kUsbVendorId, kUsbProductId, kUsbVersion}, nullptr);
    auto first = port.Open(path);
    auto second = port.Open(path);
    EXPECT_EQ(port.OpenHandles(path), 2);
    first.reset();
    EXPECT_EQ(port.OpenHandles(path), 1);
    port.Unplug(path);
    EXPECT_EQ(port.OpenHandles(path), 1);
    second.reset();
    EXPECT_EQ(port.OpenHandles(path), 0);
    EXPECT_EQ(port.Opens(path), 2);
}

} // namespace
