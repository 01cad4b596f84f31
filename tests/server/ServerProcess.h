// Starts a real vantile-server on a free loopback port for a test, and stops it afterwards.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace servertest {

class ServerProcess {
public:
    // Extra arguments follow "--listen 127.0.0.1:0"; env entries are "KEY=VALUE" set for the child only.
    ServerProcess(std::vector<std::string> args, std::vector<std::string> env);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // True once the server printed its port (waits at most 20 s).
    bool Started() const { return _port > 0; }
    int Port() const { return _port; }
    // The admin address's port (its /metrics); 0 with "--admin-listen off" or another host.
    int AdminPort() const { return _adminPort; }
    pid_t Pid() const { return _pid; }
    // Sends SIGTERM and waits (at most `limit`, then SIGKILL); answers the exit status or -1.
    int Stop(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // CPU time the server has used so far (user and system), from /proc.
    std::chrono::milliseconds CpuTime() const;
    // The server's resident memory now (VmRSS), from /proc; 0 when it cannot be read.
    long long ResidentBytes() const;
    // SIGKILL, as a crash or a power cut would end it; waits for the process to be gone.
    void Kill();
    // Waits for a child that ends on its own (bad start-up); -1 when it is still running after 20 s.
    int WaitExit();
    // Everything the server wrote to stderr so far.
    std::string ErrorOutput() const;

    static std::string Binary();

private:
    pid_t _pid = -1;
    int _port = 0;
    int _adminPort = 0;
    std::string _stderrPath;
    std::string _firstLine;
};

}  // namespace servertest
