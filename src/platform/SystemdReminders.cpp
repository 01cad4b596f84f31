// Reminders through systemd-run and notify-send.
#include "platform/SystemdReminders.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "base/Log.h"

namespace platform {
namespace {

// A calendar time systemd reads exactly, whatever the machine's time zone.
std::string UtcCalendar(int64_t epochSeconds) {
    // 1060 seconds becomes "1970-01-01 00:17:40 UTC". With a four-digit year the text is 23
    // characters and its terminator, which fits the buffer.
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

// The service manager expands $NAME in a command line; $$ stands for one $.
std::string EscapeForExec(const std::string& text) {
    // "Win $5" becomes "Win $$5", which reaches the notification as "Win $5" again.
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '$') out += '$';
    }
    return out;
}

// Unit names take letters, digits and a few signs; anything else becomes '-'.
std::string UnitName(const std::string& channelId) {
    std::string name = SystemdReminderService::UNIT_PREFIX;
    for (char c : channelId) {
        // Works byte by byte: "a.b" becomes "a-b" after the prefix, and a two-byte UTF-8 letter
        // becomes two dashes. Ids that differ only in replaced characters therefore share a unit
        // name.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        name += plain ? c : '-';
    }
    return name;
}

bool IsSocket(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

}  // namespace

// Null unless the user's service manager has its socket and all three programs are in the path.
// Callers must accept null as "no reminders here".
std::unique_ptr<SystemdReminderService> SystemdReminderService::CreateForSession() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime || !IsSocket(std::string(runtime) + "/systemd/private")) return nullptr;
    for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
        if (FindInPath(program).empty()) return nullptr;
    }
    return std::make_unique<SystemdReminderService>(
        [](const std::vector<std::string>& argv) { return RunProcess(argv, COMMAND_TIMEOUT); },
        [] {
            // Wall-clock seconds since the epoch, the form UtcCalendar needs; a monotonic clock
            // would give meaningless dates.
            return static_cast<int64_t>(
                std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                    .count());
        },
        [](const std::vector<std::vector<std::string>>& commands) {
            if (const std::string error = StartDetachedSequence(commands); !error.empty()) {
                base::Log::Warning("reminders: " + error);
            }
        });
}

// The thread starts inside the initialiser list. Members are initialised in declaration order, so
// _worker must be declared after everything _Work uses.
SystemdReminderService::SystemdReminderService(Runner runner, Clock clock, Handoff handoff)
    : _runner(std::move(runner)),
      _clock(std::move(clock)),
      _handoff(std::move(handoff)),
      _worker([this] { _Work(); }) {}

// With a handoff, the commands still queued are taken from the worker and passed on in order, so
// closing waits only for the one running. Without a handoff, the worker runs the whole queue
// before it ends.
SystemdReminderService::~SystemdReminderService() {
    std::vector<std::vector<std::string>> rest;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        if (_handoff) {
            for (Command& command : _queue) rest.push_back(std::move(command.argv));
            _queue.clear();
        }
    }
    _changed.notify_all();
    _worker.join();  // the command running now, if any: the rest come after it
    if (!rest.empty()) _handoff(rest);
    _LogProblems();
}

std::vector<std::string> SystemdReminderService::SendCommand(const engine::Notification& notification, int64_t now) {
    const std::string unit = UnitName(notification.channelId);
    // The first "--" ends systemd-run's options and the second notify-send's, so a title that
    // starts with a dash stays text.
    return {"systemd-run", "--user", "--quiet", "--collect", "--unit=" + unit,
            // A calendar time counts the days the machine sleeps, which a monotonic delay does not.
            "--on-calendar=" + UtcCalendar(now + notification.fireAfterSeconds), "--timer-property=AccuracySec=1min",
            "--timer-property=RemainAfterElapse=no", "--", "notify-send", "--app-name=Vantile",
            "--hint=boolean:transient:true", "--", EscapeForExec(notification.title), EscapeForExec(notification.text)};
}

std::vector<std::string> SystemdReminderService::CancelCommand() {
    // A pattern systemctl itself matches against its loaded units.
    return {"systemctl", "--user", "--quiet", "stop", std::string(UNIT_PREFIX) + "*.timer"};
}

void SystemdReminderService::RegisterChannel(const std::string&, const std::string&, const std::string&, int) {}

// The due time is fixed at this call, so time spent in the queue does not push the reminder later.
void SystemdReminderService::Send(const engine::Notification& notification) {
    _Enqueue({SendCommand(notification, _clock()), true});
}

void SystemdReminderService::CancelAllScheduled() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Queued sends would only start timers to be stopped again. A send already running is out
        // of the queue, but the cancel below runs after it and stops its timer. The lock must end
        // before _Enqueue, which takes the same mutex.
        std::erase_if(_queue, [](const Command& c) { return c.isSend; });
    }
    _Enqueue({CancelCommand(), false});
}

void SystemdReminderService::CancelAllShown() {}

void SystemdReminderService::Flush() {
    {
        std::unique_lock<std::mutex> lock(_mutex);
        // An empty queue is not enough: the last command may have been popped and still be
        // running, which _busy shows.
        _changed.wait(lock, [this] { return _queue.empty() && !_busy; });
    }
    _LogProblems();
}

void SystemdReminderService::_Enqueue(Command command) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.push_back(std::move(command));
    }
    // Flush waits on the same condition, so waking just one thread could miss the worker.
    _changed.notify_all();
    _LogProblems();
}

// Runs commands one at a time in queue order, which keeps a cancel ahead of the sends that follow
// it.
void SystemdReminderService::_Work() {
    std::unique_lock<std::mutex> lock(_mutex);
    bool inBurst = false;
    for (;;) {
        _changed.wait(lock, [this] { return !_queue.empty() || _stopping; });
        if (_queue.empty()) return;
        // The first command of a burst waits up to BURST_WAIT, and only stopping cuts that short.
        // A cancel can thus drop sends just queued, and a quick exit can hand the whole burst
        // over.
        if (_handoff && !_stopping && !inBurst) {
            inBurst = true;
            _changed.wait_for(lock, BURST_WAIT, [this] { return _stopping; });
            continue;  // the queue as it stands now, or the end
        }
        Command command = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        // Unlocked while the process runs, so callers can go on queueing.
        lock.unlock();
        const ProcessResult result = _runner(command.argv);
        lock.lock();
        _busy = false;
        if (!result.ok()) _problems.push_back("reminders: " + result.error);
        // Commands left over belong to the same burst and run without another wait.
        inBurst = !_queue.empty();
        _changed.notify_all();
    }
}

// The worker only records failures; they are logged here on the thread that queues, flushes or
// destroys. Swapping the list out keeps the lock from being held during logging.
void SystemdReminderService::_LogProblems() {
    std::vector<std::string> problems;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        problems.swap(_problems);
    }
    for (const std::string& problem : problems) base::Log::Warning(problem);
}

}  // namespace platform
