// The fake HID port keeps a bounded record of what was written to it, knows
// which handles are still open, and plays a device that drops off the bus.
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

// A device that drops off the bus after its reply (a factory reset restarts
// it) is gone after that reply was read; one that restarts is there again at
// once for a new handle, while the handle that read the reply fails.
TEST(FakeHidPort, AfterADropTheDeviceIsGoneOrBackForANewHandle)
{
    // The factory reset write: 72 72 72 EE A1 01 00 09 41 00 00 00 08 00, eight zeros, xor, AA.
    const std::array<std::uint8_t, 24> reset = {0x72, 0x72, 0x72, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x41, 0x00, 0x00, 0x00,
                                                0x08, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0xE0, 0xAA};
    HidReport request{};
    std::copy(reset.begin(), reset.end(), request.begin() + 1);
    for (const bool restarts : {false, true}) {
        SCOPED_TRACE(restarts);
        SimDevice device;
        fakehid::FakeHidPort port;
        const std::string path = "/dev/hidraw-drop";
        port.Plug({path, kUsbVendorId, kUsbProductId, kUsbVersion}, &device);
        port.SetRestartsAfterDrop(path, restarts);
        auto before = port.Open(path);
        ASSERT_NE(before, nullptr);
        ASSERT_TRUE(before->Write(request));
        HidReport reply{};
        ASSERT_EQ(before->Read(reply, std::chrono::milliseconds(0)), HidDevice::ReadResult::Report);
        EXPECT_EQ(reply[5], 0x51); // the acknowledgement comes before the drop
        EXPECT_EQ(before->Read(reply, std::chrono::milliseconds(0)), HidDevice::ReadResult::Failed);
        EXPECT_FALSE(before->Write(request));
        EXPECT_EQ(port.Enumerate(kUsbVendorId, kUsbProductId).size(), restarts ? 1u : 0u);
        auto after = port.Open(path);
        EXPECT_EQ(after != nullptr, restarts);
        if (after) {
            ASSERT_TRUE(after->Write(request));
            ASSERT_EQ(after->Read(reply, std::chrono::milliseconds(0)), HidDevice::ReadResult::Report);
            EXPECT_EQ(reply[5], 0x51);
            EXPECT_EQ(before->Read(reply, std::chrono::milliseconds(0)), HidDevice::ReadResult::Failed);
        }
    }
}

} // namespace
