// fork/exec with a pipe for the "listening HOST:PORT" line; every wait is bounded.
#include "ServerProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace servertest {

namespace {

// Runs the server binary as a child process owned by one object. The constructor forks, sends the
// child's stdout into a pipe and its stderr into a temporary file, and takes the ports from the
// lines that arrive on the pipe. Stop, Kill and WaitExit all rest on the polling wait below, whose
// -2 means the child is still running and -1 that waitpid failed. Once a child is reaped its id is
// dropped, so a second stop does nothing. The /proc readers need the id, so they must run before
// that.
int WaitFor(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // A death by signal is reported the way shells do it: SIGTERM, number 15, gives 128 + 15 =
        // 143.
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0) return -1;
        if (std::chrono::steady_clock::now() > until) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

std::string ServerProcess::Binary() { return std::string(VANTILE_BINARY_DIR) + "/server/vantile-server"; }

ServerProcess::ServerProcess(std::vector<std::string> args, std::vector<std::string> env) {
    char tmpl[] = "/tmp/vantile-server-err.XXXXXX";
    const int errFd = mkstemp(tmpl);
    _stderrPath = tmpl;
    int out[2];
    if (errFd < 0 || pipe(out) != 0) return;

    std::vector<std::string> argv = {Binary(), "--listen", "127.0.0.1:0"};
    argv.insert(argv.end(), args.begin(), args.end());
    _pid = fork();
    if (_pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        close(out[0]);
        // The child sees only what the test gives it, so the caller's keys never leak in.
        unsetenv("VANTILE_APP_ID");
        unsetenv("VANTILE_REST_KEY");
        // putenv keeps the pointer it is given, so each entry is a copy, left in place until execv
        // replaces the child's memory.
        for (const auto& e : env) putenv(strdup(e.c_str()));
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    // The parent has to drop its own write end, or the read below would see no end of file when
    // the child dies early.
    close(out[1]);
    close(errFd);
    // Read the public line and, unless switched off, the admin line after it, bounded in time.
    bool adminOff = false;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        adminOff = adminOff || (args[i] == "--admin-listen" && args[i + 1] == "off");
    const size_t lines = adminOff ? 1 : 2;
    auto complete = [lines](const std::string& text) {
        return size_t(std::count(text.begin(), text.end(), '\n')) >= lines;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string line;
    while (!complete(line) && std::chrono::steady_clock::now() < until) {
        pollfd p{out[0], POLLIN, 0};
        // Slices of 100 ms let the loop look at its deadline even while the child prints nothing.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, size_t(n));
    }
    close(out[0]);
    _firstLine = line;
    const std::string prefix = "listening 127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) _port = std::atoi(line.c_str() + prefix.size());
    // The leading newline ties the match to the start of a later line; atoi then stops at the
    // first character after the digits.
    const std::string adminPrefix = "\nadmin listening 127.0.0.1:";
    if (const auto at = line.find(adminPrefix); at != std::string::npos) {
        _adminPort = std::atoi(line.c_str() + at + adminPrefix.size());
    }
}

ServerProcess::~ServerProcess() {
    Stop();
    std::error_code ec;
    std::filesystem::remove(_stderrPath, ec);
}

int ServerProcess::Stop(std::chrono::milliseconds limit) {
    if (_pid <= 0) return -1;
    kill(_pid, SIGTERM);
    int status = WaitFor(_pid, limit);
    if (status == -2) {
        kill(_pid, SIGKILL);
        WaitFor(_pid, std::chrono::seconds(5));
        status = -1;
    }
    _pid = -1;
    return status;
}

void ServerProcess::Kill() {
    if (_pid <= 0) return;
    kill(_pid, SIGKILL);
    WaitFor(_pid, std::chrono::seconds(20));
    _pid = -1;
}

int ServerProcess::WaitExit() {
    if (_pid <= 0) return -1;
    const int status = WaitFor(_pid, std::chrono::seconds(20));
    // The id is kept after a time-out, so the destructor's Stop can still end the child.
    if (status == -2) return -1;
    _pid = -1;
    return status;
}

std::chrono::milliseconds ServerProcess::CpuTime() const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Fields after the command name (which may hold spaces): utime and stime are the 12th and 13th.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return std::chrono::milliseconds(0);
    // Skips the bracket and the space after it, which makes the state letter field 1.
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    long long ticks = 0;
    for (int i = 1; i <= 13 && fields >> f; ++i) {
        if (i >= 12) ticks += std::atoll(f.c_str());
    }
    // Ticks become milliseconds: 250 ticks at 100 per second give 2500.
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

long long ServerProcess::ResidentBytes() const {
    std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;  // given in kB
    }
    return 0;
}

std::string ServerProcess::ErrorOutput() const {
    std::ifstream in(_stderrPath);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace servertest
