// The system's reachability probe: which addresses reach the ping command
// line, how its output is read, and the adapter list (loopback only; nothing
// is pinged).
#include "platform/ReachabilityProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>

using namespace std::chrono_literals;

namespace {

struct AddressCase {
    const char* text;
    // The text the check must return; an empty string means the input is refused.
    const char* canonical;
};

// Lets gtest print a case as its quoted input text in failure output.
void PrintTo(const AddressCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class PingAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(PingAddressTest, OnlyPlainAddressesReachTheCommandLine)
{
    EXPECT_EQ(CanonicalPingAddress(GetParam().text), GetParam().canonical) << GetParam().text;
}

// Only bare numeric IPv4 and IPv6 addresses come back unchanged. An empty text, a leading minus,
// extra words, shell characters or a host name all come back empty.
INSTANTIATE_TEST_SUITE_P(Cases, PingAddressTest,
                         ::testing::Values(AddressCase{"10.10.100.254", "10.10.100.254"},
                                           AddressCase{"127.0.0.1", "127.0.0.1"},
                                           AddressCase{"::1", "::1"},
                                           AddressCase{"", ""},
                                           AddressCase{"-f", ""},
                                           AddressCase{"-c 1000 127.0.0.1", ""},
                                           AddressCase{"127.0.0.1; rm -rf /", ""},
                                           AddressCase{"$(reboot)", ""},
                                           AddressCase{"device.example", ""}));

struct TtlCase {
    const char* output;
    bool ttl;
};

void PrintTo(const TtlCase& c, std::ostream* os)
{
    *os << '"' << c.output << '"';
}

class PingOutputTest : public ::testing::TestWithParam<TtlCase> {};

TEST_P(PingOutputTest, TimeToLiveInAnyCase)
{
    EXPECT_EQ(PingOutputShowsTtl(GetParam().output), GetParam().ttl) << GetParam().output;
}

// "ttl=" in any letter case counts. The bare word "ttl" without the equals sign does not, and
// neither do lines with no TTL.
INSTANTIATE_TEST_SUITE_P(
    Cases, PingOutputTest,
    ::testing::Values(TtlCase{"64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.045 ms", true},
                      TtlCase{"Reply from 10.10.100.254: bytes=32 time<1ms TTL=255", true},
                      TtlCase{"TtL=1", true},
                      TtlCase{"Request timed out.", false},
                      TtlCase{"From 10.0.0.1 icmp_seq=1 Destination Host Unreachable", false},
                      TtlCase{"ttl", false},
                      TtlCase{"", false}));

TEST(SystemProbeTest, RefusesAnythingButAnAddressWithoutStartingPing)
{
    SystemReachabilityProbe probe;
    // Options in front of an address, or an empty address, make Ping return false.
    EXPECT_FALSE(probe.Ping("-c 1 127.0.0.1", 200ms, {}));
    EXPECT_FALSE(probe.Ping("", 200ms, {}));
}

TEST(SystemProbeTest, ListsTheLoopbackAdapterWithItsMask)
{
    SystemReachabilityProbe probe;
    const auto adapters = probe.Adapters();
    const bool loopback = std::any_of(adapters.begin(), adapters.end(), [](const AdapterAddress& a) {
        return a.ip == "127.0.0.1" && a.mask == "255.0.0.0";
    });
    EXPECT_TRUE(loopback);
}

} // namespace
