// Process spawning.
#include "platform/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

// Starts other programs through posix_spawn, in two ways. StartDetachedSequence joins commands
// into one shell script, launches it in its own session and returns without waiting; RunProcess
// starts one program and blocks until it exits or its time is up. Both tie the child's standard
// streams to /dev/null and pass on this process's environment through environ, which POSIX leaves
// to the program to declare. FindInPath looks a program up without starting it.
extern char** environ;

namespace platform {

namespace {

// A word the shell reads back exactly: in single quotes, each quote written as '\''.
std::string ShellWord(const std::string& word) {
    std::string out = "'";
    for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

// Returns an empty string on success, also when there is nothing to run, and otherwise why the
// shell could not start. How the commands themselves end is not reported.
std::string StartDetachedSequence(const std::vector<std::vector<std::string>>& commands) {
    std::string script;
    for (const auto& argv : commands) {
        if (argv.empty()) continue;
        // A semicolon, not &&, so the next command runs even if this one fails: {"sleep", "1"} and
        // {"echo", "a b"} give 'sleep' '1' ; 'echo' 'a b'.
        if (!script.empty()) script += "; ";
        for (const std::string& word : argv) script += ShellWord(word) + " ";
    }
    if (script.empty()) return "";
    const char* args[] = {"/bin/sh", "-c", script.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: a hang-up or ^C that ends the game does not end it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, &attributes, const_cast<char* const*>(args), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, so errno is not consulted.
    return spawned == 0 ? "" : std::string("/bin/sh: ") + std::strerror(spawned);
}

ProcessResult RunProcess(const std::vector<std::string>& argv, double timeoutSeconds) {
    ProcessResult result;
    if (argv.empty()) {
        result.error = "no program given";
        return result;
    }
    std::vector<char*> args;
    // The pointers refer to argv's own strings, which outlive the spawn; the cast only meets the C
    // signature.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.error = argv[0] + ": " + std::strerror(spawned);
        return result;
    }

    // Polled, so a program that hangs cannot hold its caller past the time limit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 at once while the child runs. This comes before the deadline check, so
        // even a limit of 0 polls once.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // An interrupted wait is not a failure; it falls through to the deadline check and is
        // tried again.
        if (done < 0 && errno != EINTR) {
            result.error = argv[0] + ": " + std::strerror(errno);
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.error = argv[0] + ": no answer within " + std::to_string(timeoutSeconds) + " s";
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
        if (result.exitCode != 0) result.error = argv[0] + ": exit status " + std::to_string(result.exitCode);
    } else {
        // exitCode keeps its initial value here; the signal number appears only in the error text.
        result.error = argv[0] + ": ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    return result;
}

std::string FindInPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    // A name with a slash is a path already, so PATH is not searched for it.
    if (!path || program.empty() || program.find('/') != std::string::npos) return "";
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // Shells take an empty entry as the current directory; here it is skipped.
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + program;
        // The first match in PATH order wins.
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

}  // namespace platform
