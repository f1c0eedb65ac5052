// USB claims between running copies of the program, discovery by the
// device's HID attributes, choosing and opening, and the enumeration diff
// that stands in for arrival and removal notices.
#include "LinkTestSupport.h"

#include "link/FrameBuilders.h"
#include "link/LinkState.h"
#include "link/UsbClaims.h"
#include "link/UsbDiscovery.h"
#include "sim/FakeHidPort.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryDir>

using namespace linktest;
using fakehid::FakeHidPort;

namespace {

// ---- claims ----

class UsbClaimsTest : public ::testing::Test {
protected:
    // Each test gets its own temporary directory, so claim files left by one test never reach the
    // next, and the directory is removed with the fixture.
    QTemporaryDir dir;
    // Two UsbClaims objects built on the same folder act as two running copies of the program
    // sharing one place for their claims.
    QString Folder() const { return dir.filePath(QStringLiteral("claims")); }
};

TEST_F(UsbClaimsTest, ClaimOfOneCopyKeepsTheOtherOut)
{
    UsbClaims first(Folder());
    UsbClaims second(Folder());
    const std::string path = "/dev/hidraw3";
    EXPECT_TRUE(first.IsUsbPathFree(path));
    EXPECT_TRUE(first.ClaimUsbPath(path));
    // A path this object has claimed counts as taken even for itself, so a copy never picks a
    // device it already holds as if it were free.
    EXPECT_FALSE(first.IsUsbPathFree(path)); // a claim of our own is a claim too
    EXPECT_FALSE(second.IsUsbPathFree(path));
    EXPECT_TRUE(second.IsUsbPathFree("/dev/hidraw4"));
    // Claiming a path already held returns true and leaves the single claim in place, so the one
    // release below frees it for the other copy.
    EXPECT_TRUE(first.ClaimUsbPath(path)); // again: nothing changes
    EXPECT_TRUE(first.ReleaseUsbPath(path));
    EXPECT_TRUE(second.IsUsbPathFree(path));
}

// The claim is tied to the object's life: when `ended` leaves its scope its claim disappears
// without an explicit release.
TEST_F(UsbClaimsTest, ClaimsGoWithTheirOwner)
{
    const std::string path = "/dev/hidraw3";
    UsbClaims other(Folder());
    {
        UsbClaims ended(Folder());
        ended.ClaimUsbPath(path);
        EXPECT_FALSE(other.IsUsbPathFree(path));
    }
    EXPECT_TRUE(other.IsUsbPathFree(path));
}

TEST_F(UsbClaimsTest, ClaimOfAProcessThatDiedIsFree)
{
    UsbClaims claims(Folder());
    claims.EnsureUsbKey();
    const std::string path = "/dev/hidraw5";
    // Find the file the claim would use, then leave a lock behind as a
    // killed copy would: a process id that does not run.
    claims.ClaimUsbPath(path);
    // After one claim the folder holds exactly one file, so that file is the one this path's claim
    // uses, whatever name it was given.
    const QStringList files = QDir(Folder()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    const QString lockPath = QDir(Folder()).filePath(files.front());
    // The claim is released first so the file can be rewritten by hand as another process's
    // leftover lock.
    claims.ReleaseUsbPath(path);
    QFile stale(lockPath);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Written in the layout QLockFile keeps (process id, application line, host name): the id is
    // set high so no process should run under it, and the host is this machine's, so the lock is
    // judged by whether that process runs.
    stale.write("2147480000\nvxt281\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    UsbClaims other(Folder());
    // A fresh copy treats the lock whose process is gone as no claim, so a crashed copy does not
    // keep a device locked forever.
    EXPECT_TRUE(other.IsUsbPathFree(path));
}

TEST_F(UsbClaimsTest, ClearingRemovesEveryCopysClaims)
{
    UsbClaims first(Folder());
    UsbClaims second(Folder());
    first.ClaimUsbPath("/dev/hidraw1");
    second.ClaimUsbPath("/dev/hidraw2");
    // Clearing through `second` also removes the claim made by `first`, so hidraw1 is free as
    // well.
    second.ClearUsbClaims();
    EXPECT_FALSE(second.HoldsClaim("/dev/hidraw2"));
    EXPECT_TRUE(second.IsUsbPathFree("/dev/hidraw1"));
    EXPECT_TRUE(second.IsUsbPathFree("/dev/hidraw2"));
}

TEST_F(UsbClaimsTest, UnusableFolderCountsAsNoClaims)
{
    const QString file = dir.filePath(QStringLiteral("a-file"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The claim folder would sit under a plain file and cannot be made; the claims then behave as
    // absent: every path is free and a claim still reports success.
    UsbClaims claims(file + QStringLiteral("/claims")); // below a plain file
    EXPECT_TRUE(claims.IsUsbPathFree("/dev/hidraw0"));
    EXPECT_TRUE(claims.ClaimUsbPath("/dev/hidraw0"));
}

// ---- discovery ----

class UsbDiscoveryTest : public LinkGlobalsFixture {
protected:
    // Runs after the base fixture and empties the shared device-path globals under g_csData, so
    // paths remembered by an earlier test do not steer discovery here.
    void SetUp() override
    {
        LinkGlobalsFixture::SetUp();
        DataLockGuard guard(g_csData);
        g_hidDevicePath.clear();
        g_hidPaths.clear();
        g_freeHidPaths.clear();
    }

    QString Folder() const { return dir.filePath(QStringLiteral("claims")); }

    // Declared before `claims`, and `port` before `usb`: members are built in declaration order,
    // so Folder() and the port exist by the time `claims` and `usb` are constructed from them.
    QTemporaryDir dir;
    FakeHidPort port;
    SimDevice deviceA;
    SimDevice deviceB;
    UsbClaims claims{Folder()};
    UsbDiscovery usb{port, claims};
};

TEST_F(UsbDiscoveryTest, FindsOnlyInterfacesWhoseThreeAttributesMatch)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    // Same vendor and product but another version number: all three attributes must match, so this
    // interface is left out.
    port.Plug({"/dev/hidraw2", kUsbVendorId, kUsbProductId, 0x0201}, &deviceB); // another version
    port.Plug({"/dev/hidraw3", kUsbVendorId, 0x5751, kUsbVersion}, nullptr);     // another product
    port.PlugDevice("/dev/hidraw4", &deviceB);
    EXPECT_TRUE(usb.EnumUsbDevices());
    // Matching paths come back in the order they were plugged, with the mismatched interfaces
    // between them skipped.
    EXPECT_EQ(usb.Paths(), (std::vector<std::string>{"/dev/hidraw1", "/dev/hidraw4"}));
}

TEST_F(UsbDiscoveryTest, NoDeviceClearsEveryClaimAndStopsTheUsbLink)
{
    // Another copy's claim is made first to show that finding no device clears every copy's
    // claims, not only this one's.
    UsbClaims otherCopy(Folder());
    otherCopy.ClaimUsbPath("/dev/hidraw9");
    g_bLinkRunning = 1;
    EXPECT_FALSE(usb.EnumUsbDevices());
    EXPECT_TRUE(usb.Paths().empty());
    EXPECT_EQ(g_bLinkRunning.load(), 0);
    EXPECT_TRUE(claims.IsUsbPathFree("/dev/hidraw9"));
}

// ConnectUsb goes from discovery to opening and claiming, then selects USB as the link type and
// marks the link as running.
TEST_F(UsbDiscoveryTest, ConnectOpensClaimsAndSelectsUsb)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    g_nLinkType = LINK_NONE;
    ASSERT_TRUE(usb.ConnectUsb());
    EXPECT_TRUE(usb.IsOpen());
    EXPECT_EQ(usb.DevicePath(), "/dev/hidraw1");
    EXPECT_EQ(g_nLinkType.load(), LINK_USB);
    EXPECT_EQ(g_bLinkRunning.load(), 1);
    EXPECT_TRUE(claims.HoldsClaim("/dev/hidraw1"));
}

TEST_F(UsbDiscoveryTest, SecondCopyFindsTheOnlyDeviceClaimed)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    ASSERT_TRUE(usb.ConnectUsb());
    UsbClaims otherClaims(Folder());
    UsbDiscovery otherCopy(port, otherClaims);
    EXPECT_FALSE(otherCopy.ConnectUsb());
    EXPECT_FALSE(otherCopy.IsOpen());
    EXPECT_TRUE(otherCopy.DevicePath().empty());
    // The second copy never opened the claimed interface at all: the only open is the first
    // copy's.
    EXPECT_EQ(port.Opens("/dev/hidraw1"), 1);
}

TEST_F(UsbDiscoveryTest, TwoCopiesTakeTwoDevices)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    port.PlugDevice("/dev/hidraw2", &deviceB);
    ASSERT_TRUE(usb.ConnectUsb());
    UsbClaims otherClaims(Folder());
    UsbDiscovery otherCopy(port, otherClaims);
    ASSERT_TRUE(otherCopy.ConnectUsb());
    EXPECT_EQ(port.Opens("/dev/hidraw1"), 1);
    EXPECT_EQ(port.Opens("/dev/hidraw2"), 1);
    EXPECT_TRUE(claims.HoldsClaim("/dev/hidraw1"));
    EXPECT_TRUE(otherClaims.HoldsClaim("/dev/hidraw2"));
}

// The remembered path is free and present, so it is taken directly; g_hidPaths keeping its old
// contents shows no enumeration ran.
TEST_F(UsbDiscoveryTest, RememberedFreeDeviceIsTakenWithoutDiscovery)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    port.PlugDevice("/dev/hidraw2", &deviceB);
    usb.SetDevicePath("/dev/hidraw2");
    {
        DataLockGuard guard(g_csData);
        g_hidPaths = {"left from before"};
    }
    ASSERT_TRUE(usb.ChooseUsbDevice());
    EXPECT_EQ(usb.DevicePath(), "/dev/hidraw2");
    EXPECT_EQ(usb.Paths(), std::vector<std::string>{"left from before"});
}

TEST_F(UsbDiscoveryTest, AnInterfaceThatWillNotOpenIsSkipped)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    port.PlugDevice("/dev/hidraw2", &deviceB);
    // An interface that fails to open is passed over and the next matching one is tried.
    port.SetOpenable("/dev/hidraw1", false);
    ASSERT_TRUE(usb.ConnectUsb());
    EXPECT_EQ(usb.DevicePath(), "/dev/hidraw2");
    port.SetOpenable("/dev/hidraw2", false);
    usb.CloseUsbDevice();
    // Closing and releasing make hidraw2 free again, so the failed connect below comes only from
    // neither interface opening, and it leaves no device path behind.
    claims.ReleaseUsbPath("/dev/hidraw2");
    EXPECT_FALSE(usb.ConnectUsb());
    EXPECT_TRUE(usb.DevicePath().empty());
    EXPECT_FALSE(usb.IsOpen());
}

TEST_F(UsbDiscoveryTest, OpeningDropsInputLeftFromBefore)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    auto earlier = port.Open("/dev/hidraw1");
    HidReport poll{};
    auto packet = BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0);
    ASSERT_TRUE(packet->NextReport(poll));
    // The simulated device queues its answer to this poll; OpenUsbDevice must drain such waiting
    // input, so a zero-wait read on the new handle times out.
    ASSERT_TRUE(earlier->Write(poll)); // its answer waits unread
    usb.SetDevicePath("/dev/hidraw1");
    ASSERT_TRUE(usb.OpenUsbDevice());
    HidReport in{};
    EXPECT_EQ(usb.Device()->Read(in, 0ms), HidDevice::ReadResult::TimedOut);
}

TEST_F(UsbDiscoveryTest, ClosedHandleStaysUsableForItsHolder)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    ASSERT_TRUE(usb.ConnectUsb());
    // The handle is shared: CloseUsbDevice drops discovery's own reference, while a holder such as
    // a running transaction can still write through its copy.
    std::shared_ptr<HidDevice> held = usb.Device();
    usb.CloseUsbDevice();
    EXPECT_FALSE(usb.IsOpen());
    HidReport poll{};
    ASSERT_TRUE(BuildSliceWrite(BLOCK_STATUS_POLL, 0, 0)->NextReport(poll));
    EXPECT_TRUE(held->Write(poll));
}

TEST_F(UsbDiscoveryTest, FreePathsLeaveOutOtherCopiesClaims)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    port.PlugDevice("/dev/hidraw2", &deviceB);
    UsbClaims otherClaims(Folder());
    otherClaims.ClaimUsbPath("/dev/hidraw1");
    ASSERT_TRUE(usb.EnumUsbDevices());
    // CollectFreePaths returns the free paths and also stores them, so FreePaths gives the same
    // list afterwards.
    EXPECT_EQ(usb.CollectFreePaths(), std::vector<std::string>{"/dev/hidraw2"});
    EXPECT_EQ(usb.FreePaths(), std::vector<std::string>{"/dev/hidraw2"});
}

TEST_F(UsbDiscoveryTest, EnumerationDiffReportsArrivalAndRemoval)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    usb.StartWatch();
    // StartWatch takes the present devices as the baseline, so they are never reported as
    // arrivals.
    EXPECT_TRUE(usb.PollDeviceChanges().arrived.empty()); // present at the start: no arrival
    port.PlugDevice("/dev/hidraw2", &deviceB);
    port.Plug({"/dev/hidraw3", kUsbVendorId, kUsbProductId, 0x0100}, nullptr);
    auto changes = usb.PollDeviceChanges();
    ASSERT_EQ(changes.arrived.size(), 2u);
    EXPECT_EQ(changes.arrived[0].path, "/dev/hidraw2");
    EXPECT_TRUE(IsTheDevice(changes.arrived[0]));
    // Arrivals include interfaces that do not match all three attributes; IsTheDevice tells the
    // caller which one is the device.
    EXPECT_FALSE(IsTheDevice(changes.arrived[1]));
    EXPECT_TRUE(changes.removed.empty());
    port.Unplug("/dev/hidraw1");
    changes = usb.PollDeviceChanges();
    EXPECT_TRUE(changes.arrived.empty());
    EXPECT_EQ(changes.removed, std::vector<std::string>{"/dev/hidraw1"});
    // A removal is reported once; the next poll compares against the updated list.
    EXPECT_TRUE(usb.PollDeviceChanges().removed.empty());
}

// A device found gone outside a look (named as the system may spell it): back
// before the next look, it is an arrival; still gone, it is not reported gone
// again. The other devices stay seen.
TEST_F(UsbDiscoveryTest, ForgottenPathIsAnArrivalWhenBack)
{
    port.PlugDevice("/dev/hidraw1", &deviceA);
    port.PlugDevice("/dev/hidraw2", &deviceB);
    usb.StartWatch();
    port.Unplug("/dev/hidraw1");
    // ForgetSeen matches paths without regard to case, so the upper-case spelling forgets hidraw1.
    usb.ForgetSeen("/DEV/HIDRAW1");
    port.PlugDevice("/dev/hidraw1", &deviceA);
    const auto changes = usb.PollDeviceChanges();
    ASSERT_EQ(changes.arrived.size(), 1u);
    EXPECT_EQ(changes.arrived[0].path, "/dev/hidraw1");
    EXPECT_TRUE(changes.removed.empty());

    port.Unplug("/dev/hidraw1");
    usb.ForgetSeen("/dev/hidraw1");
    EXPECT_TRUE(usb.PollDeviceChanges().removed.empty());
}

TEST(UsbPathTest, PathsCompareWithoutCase)
{
    // Device paths compare without case but must otherwise agree in full: a prefix or an empty
    // path is a different device.
    EXPECT_TRUE(SameDevicePath("\\\\?\\HID#VID_0483&PID_5750", "\\\\?\\hid#vid_0483&pid_5750"));
    EXPECT_FALSE(SameDevicePath("/dev/hidraw1", "/dev/hidraw10"));
    EXPECT_FALSE(SameDevicePath("/dev/hidraw1", ""));
}

} // namespace
