#pragma once
// A program started for measuring: its own process, ended when this object
// ends (and by the kernel when the probe itself dies first).
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace xbench {

class Program {
public:
    // Starts the command (PATH is searched); throws std::runtime_error on failure.
    explicit Program(const std::vector<std::string>& command);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Resident memory now (VmRSS of /proc/PID/status), in MiB.
    std::optional<double> ResidentMiB() const;
    // Whether it still runs (one that has ended is reaped here).
    bool Running();

private:
    pid_t m_pid = -1;
};

} // namespace xbench
