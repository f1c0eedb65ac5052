#pragma once
// What the TCP client asks the system before it connects: which network
// adapters the PC has (to see whether one lies on the device's subnet) and
// whether the device answers a ping. Behind an interface so that tests
// decide reachability themselves and never ping anything.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// One adapter: its first IPv4 address and that address's mask, dotted text.
struct AdapterAddress {
    std::string ip;
    std::string mask;
};

class ReachabilityProbe {
public:
    // Polled while a ping runs; true ends the ping early (it then fails).
    using Cancelled = std::function<bool()>;

    virtual ~ReachabilityProbe() = default;

    // The adapters that are up, in the system's order.
    virtual std::vector<AdapterAddress> Adapters() = 0;

    // One echo request to `address`, for at most `timeout`. True only when
    // the reply shows a time-to-live.
    virtual bool Ping(const std::string& address, std::chrono::milliseconds timeout, const Cancelled& cancelled) = 0;
};

// The system's own: QNetworkInterface for the adapters, the system's ping
// program for the echo request.
class SystemReachabilityProbe : public ReachabilityProbe {
public:
    std::vector<AdapterAddress> Adapters() override;
    // The address must be a plain IP address; anything else (a host name,
    // an option, text with spaces) is refused without starting a process.
    bool Ping(const std::string& address, std::chrono::milliseconds timeout, const Cancelled& cancelled) override;
};

// The address in the canonical form that goes on the ping command line, or
// empty when the text is not an IP address.
std::string CanonicalPingAddress(std::string_view address);

// True when ping output shows a reply with a time-to-live ("ttl=" in any case).
bool PingOutputShowsTtl(std::string_view output);
