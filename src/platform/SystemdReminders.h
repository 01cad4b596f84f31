// Reminders on a Linux desktop: each notification is a transient timer of the session's own
// service manager (systemd --user) that runs notify-send at its time, so it shows while the game
// is closed. Commands run one after another on a worker thread, so the game never waits for them;
// what is still queued when the game leaves is handed to processes that outlive it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Devices.h"
#include "platform/ProcessRunner.h"

namespace platform {

class SystemdReminderService : public engine::INotifications {
public:
    using Runner = std::function<ProcessResult(const std::vector<std::string>& argv)>;
    // Seconds since the epoch, now.
    using Clock = std::function<int64_t()>;
    // Runs, in order and without the caller waiting, the commands still queued at the end.
    using Handoff = std::function<void(const std::vector<std::vector<std::string>>& commands)>;

    static constexpr const char* UNIT_PREFIX = "vantile-reminder-";
    static constexpr double COMMAND_TIMEOUT = 10.0;
    // With a handoff, a command waits this long for the rest of its burst: leaving the game
    // schedules several at once, and what has not started then is handed off, not waited for.
    static constexpr std::chrono::milliseconds BURST_WAIT{500};

    // The service over the real programs and clock, or null when this session lacks a user
    // service manager, systemd-run, systemctl or notify-send.
    static std::unique_ptr<SystemdReminderService> CreateForSession();
    SystemdReminderService(Runner runner, Clock clock, Handoff handoff = {});
    // Every command asked for still runs (leaving the game schedules its reminders last): the
    // one running is finished, the rest go to the handoff, or without one run here.
    ~SystemdReminderService() override;
    SystemdReminderService(const SystemdReminderService&) = delete;
    SystemdReminderService& operator=(const SystemdReminderService&) = delete;

    // The desktop has no channels: nothing to register.
    void RegisterChannel(const std::string& id, const std::string& name, const std::string& description,
                         int importance) override;
    void Send(const engine::Notification& notification) override;
    // Stops every pending timer of the game; sends still waiting in the queue are dropped.
    void CancelAllScheduled() override;
    // The reminders are shown as transient notifications, which leave by themselves.
    void CancelAllShown() override;

    // Blocks until every command asked for so far has run; logs what failed.
    void Flush();

    // The command lines, for a notification sent at `now` (seconds since the epoch).
    static std::vector<std::string> SendCommand(const engine::Notification& notification, int64_t now);
    static std::vector<std::string> CancelCommand();

private:
    struct Command {
        std::vector<std::string> argv;
        bool isSend = false;
    };
    void _Enqueue(Command command);
    void _Work();
    void _LogProblems();

    Runner _runner;
    Clock _clock;
    Handoff _handoff;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Command> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::vector<std::string> _problems;  // filled by the worker, logged on the game's thread
    std::thread _worker;
};

}  // namespace platform
