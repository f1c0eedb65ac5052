/*
 * Starts the command in a forked child through execvp and keeps its pid. The destructor ends the
 * child, Running reaps it, and ResidentMiB reads its memory from /proc.
 */
#include "Program.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace xbench {

Program::Program(const std::vector<std::string>& command)
{
    if (command.empty())
        throw std::runtime_error("no program to start");
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // The child gets SIGTERM when the probe dies. If the parent had already died before prctl,
        // no signal would come, so the pid check exits at once.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. The parent learns of it only through Running.
        _exit(127);
    }
}

Program::~Program()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // A polite end first; a program that does not go in five seconds is killed.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

bool Program::Running()
{
    // Once reaped, the pid is dropped, so the destructor does nothing.
    if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == m_pid)
        m_pid = -1;
    return m_pid > 0;
}

std::optional<double> Program::ResidentMiB() const
{
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kib = 0;
            status >> kib;
            return kib / 1024.0;
        }
        // Skips the rest of a line whose first word is not VmRSS:.
        status.ignore(4096, '\n');
    }
    return std::nullopt;
}

} // namespace xbench
