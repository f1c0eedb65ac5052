// vxt281-sim: the simulated VXT281 on 127.0.0.1, for trying the program
// without hardware. Point the program at it with VXT281_DEVICE=127.0.0.1:PORT.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

#include <pthread.h>

#include "sim/SimDevice.h"
#include "sim/SimServer.h"

namespace {

// Used when --port is not given.
constexpr std::uint16_t kDefaultPort = 8899;
// A longer pause would outlast the program's wait for one reply.
constexpr unsigned kMaxReplyDelayMs = 900;

void Usage()
{
    std::fputs("usage: vxt281-sim [--port N] [--reply-delay MS]\n"
               "  Simulated VXT281 device on 127.0.0.1 (default port 8899; 0 picks a free one).\n"
               "  --reply-delay MS: every reply waits MS milliseconds (0..900), so that a\n"
               "  transfer stays on screen long enough to be looked at.\n",
               stderr);
}

// The whole argument as a number no larger than `max`.
bool ParseNumber(std::string_view text, unsigned max, unsigned& value)
{
    // For an unsigned type, from_chars takes no sign and no leading space, and the end check
    // rejects trailing text. With max 900, "900" passes while "901", "12x", "-1" and "" fail.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size() && value <= max;
}

} // namespace

int main(int argc, char** argv)
{
    std::uint16_t port = kDefaultPort;
    unsigned replyDelayMs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option given last with no value fails this test and falls through to the usage
        // branch, which exits with 2.
        if (arg == "--port" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            unsigned parsed = 0;
            if (!ParseNumber(value, 65535, parsed)) {
                std::fprintf(stderr, "vxt281-sim: not a port number: %.*s\n", static_cast<int>(value.size()),
                             value.data());
                return 2;
            }
            port = static_cast<std::uint16_t>(parsed);
        } else if (arg == "--reply-delay" && i + 1 < argc) {
            const std::string_view value = argv[++i];
            if (!ParseNumber(value, kMaxReplyDelayMs, replyDelayMs)) {
                std::fprintf(stderr, "vxt281-sim: not a delay of 0..%u ms: %.*s\n", kMaxReplyDelayMs,
                             static_cast<int>(value.size()), value.data());
                return 2;
            }
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            Usage();
            return 2;
        }
    }

    // Block the stop signals before any thread starts, then wait for one here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Threads created later inherit this mask, so SIGINT and SIGTERM stay pending for sigwait
    // below instead of being delivered to some thread.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    SimDevice device;
    // The fault is injected only for a nonzero delay, so by default replies are not held back.
    if (replyDelayMs != 0)
        device.InjectFault(SimFaultSpec{SimFault::Delay, -1, {}, std::chrono::milliseconds(replyDelayMs)});
    SimServer server(device);
    std::string error;
    if (!server.Start(port, &error)) {
        std::fprintf(stderr, "vxt281-sim: %s\n", error.c_str());
        return 1;
    }
    // Prints Port() rather than the parsed value, so the port actually bound is shown when 0 was
    // asked for.
    std::printf("vxt281-sim listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));
    // Flushed so that a reader of piped stdout sees the line while the process keeps running.
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stopSignals, &signal);
    // Reached only after one of the blocked signals arrives; the server is stopped before
    // returning 0.
    server.Stop();
    return 0;
}
