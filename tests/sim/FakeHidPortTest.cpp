// The fake HID port keeps a bounded record of what was written to it, and
// knows which handles are still open.
#include "sim/FakeHidPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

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

// A held reply is not there to read, nor purged, until the device lets it go.
TEST(FakeHidPort, HeldReplyArrivesOnItsRelease)
{
    SimDevice device;
    fakehid::FakeHidPort port;
    const std::string path = "/dev/hidraw-held";
    port.Plug({path, kUsbVendorId, kUsbProductId, kUsbVersion}, &device);
    auto handle = port.Open(path);
    ASSERT_NE(handle, nullptr);
    // The connect check read: 72 72 72 EE A2 01 00 09 CC 00 00 00 08 00, eight zeros, xor, AA.
    const std::array<std::uint8_t, 24> checkRead = {0x72, 0x72, 0x72, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00,
                                                    0x08, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0x6E, 0xAA};
    HidReport request{};
    std::copy(checkRead.begin(), checkRead.end(), request.begin() + 1);

    device.InjectFault(SimFault::Hold);
    ASSERT_TRUE(handle->Write(request));
    EXPECT_EQ(device.HeldReplies(), 1);
    HidReport reply{};
    EXPECT_EQ(handle->Read(reply, std::chrono::milliseconds(0)), HidDevice::ReadResult::TimedOut);
    handle->Purge();
    device.ReleaseHeld();
    ASSERT_EQ(handle->Read(reply, std::chrono::milliseconds(0)), HidDevice::ReadResult::Report);
    EXPECT_EQ(reply[5], 0x53); // the data reply to the check, kept through the purge
    EXPECT_EQ(reply[9], 0xCC);
}

} // namespace
