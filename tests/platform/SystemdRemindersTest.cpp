// Reminders on a Linux desktop: the command lines given to the session's service manager, their
// order on the worker, and the real process runner with fixed arguments.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Log.h"
#include "platform/ProcessRunner.h"
#include "platform/SystemdReminders.h"

namespace {

using platform::ProcessResult;
using platform::SystemdReminderService;

// Checks reminders at three levels: the exact argument lists the service builds, the order in
// which it runs, drops or hands on queued commands, and the process runner on real programs. The
// service tests inject a runner that records its calls and a clock fixed at 0, so no timer is set.
// Commands run away from the caller's thread, so these tests reach a known state through a gate,
// Flush or the service's destruction before they look at the results.
engine::Notification Reminder(const std::string& channel, int64_t after,
                              const std::string& title = "Time for a puzzle?",
                              const std::string& text = "Your next stage is waiting.") {
    engine::Notification n;
    n.channelId = channel;
    n.title = title;
    n.text = text;
    n.fireAfterSeconds = after;
    n.badgeNumber = 1;
    return n;
}

TEST(SystemdRemindersTest, ASendIsATransientCalendarTimerThatRunsNotifySend) {
    // 2026-12-24 23:00:00 UTC, plus three days.
    const std::vector<std::string> argv =
        SystemdReminderService::SendCommand(Reminder("remind_alarm_3day", 259200), 1798153200);
    // The first -- ends systemd-run's own options and the second ends those of notify-send. The
    // date is the given time plus 259200 seconds, which is 3 x 86400, written in UTC so the
    // desktop's time zone does not shift it.
    const std::vector<std::string> expected = {"systemd-run",
                                               "--user",
                                               "--quiet",
                                               "--collect",
                                               "--unit=vantile-reminder-remind_alarm_3day",
                                               "--on-calendar=2026-12-27 23:00:00 UTC",
                                               "--timer-property=AccuracySec=1min",
                                               "--timer-property=RemainAfterElapse=no",
                                               "--",
                                               "notify-send",
                                               "--app-name=Vantile",
                                               "--hint=boolean:transient:true",
                                               "--",
                                               "Time for a puzzle?",
                                               "Your next stage is waiting."};
    EXPECT_EQ(argv, expected);
    // The pattern covers the prefix that SendCommand puts before each channel, so one stop reaches
    // the timers of all channels. systemctl matches it itself, with no shell involved.
    EXPECT_EQ(SystemdReminderService::CancelCommand(),
              (std::vector<std::string>{"systemctl", "--user", "--quiet", "stop", "vantile-reminder-*.timer"}));
}

TEST(SystemdRemindersTest, TextsStayWholeArgumentsWhateverTheyHold) {
    // The shown strings are the arguments expected in the command. Dollar signs are doubled
    // because systemd expands variables in command lines and reads $$ as one plain $; quotes,
    // backquotes and percent signs pass unchanged.
    const struct {
        std::string title, text, shownTitle, shownText;
    } cases[] = {
        {"-r 5", "; rm -rf ~", "-r 5", "; rm -rf ~"},
        {"$HOME costs $5", "`id` $(id) 'q' \"q\"", "$$HOME costs $$5", "`id` $$(id) 'q' \"q\""},
        {"3日後のお知らせ", "%h %n", "3日後のお知らせ", "%h %n"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> argv =
            SystemdReminderService::SendCommand(Reminder("a/b c", 60, c.title, c.text), 0);
        // Stops before size() - 3 could wrap around on a short list.
        ASSERT_GE(argv.size(), 3u);
        EXPECT_EQ(argv[argv.size() - 3], "--") << "no text can pass for an option";
        EXPECT_EQ(argv[argv.size() - 2], c.shownTitle);
        EXPECT_EQ(argv[argv.size() - 1], c.shownText);
        // The slash and the space of the channel "a/b c" each become a dash, which gives a-b-c.
        EXPECT_EQ(argv[4], "--unit=vantile-reminder-a-b-c");
    }
}

// Records the commands; the first one waits at a gate, so the test knows what is still queued.
struct GatedRunner {
    // Guards ran and first, which the service's worker changes while the test runs on its own
    // thread.
    std::mutex mutex;
    std::vector<std::vector<std::string>> ran;
    // Set by the first call alone; a promise throws if it is given a value twice.
    std::promise<void> started;
    std::shared_future<void> gate;
    bool first = true;
    ProcessResult result;

    ProcessResult operator()(const std::vector<std::string>& argv) {
        bool wait = false;
        {
            // The lock covers only the bookkeeping and is released before the wait at the gate.
            std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(argv);
            wait = first;
            first = false;
        }
        if (wait) {
            started.set_value();
            gate.wait();
        }
        return result;
    }
};

TEST(SystemdRemindersTest, CommandsRunInOrderAndACancelDropsSendsStillWaiting) {
    std::promise<void> open;
    GatedRunner runner;
    runner.gate = open.get_future().share();
    runner.result.exitCode = 0;
    std::future<void> started = runner.started.get_future();
    // The runner is captured by reference because its mutex and promise cannot be copied, and so
    // that the test can read what it recorded.
    SystemdReminderService service([&runner](const std::vector<std::string>& argv) { return runner(argv); },
                                   [] { return int64_t{0}; });
    service.Send(Reminder("one", 60));
    // From here "one" is running and held at the gate, so the cancel cannot drop it, and what
    // follows stays queued.
    started.wait();
    service.Send(Reminder("two", 60));
    // Drops the waiting "two" and queues a stop command in its place; "three" comes after the
    // cancel and so survives it.
    service.CancelAllScheduled();
    service.Send(Reminder("three", 60));
    // Neither this call nor RegisterChannel runs a command, so the expected list has no entry for
    // them.
    service.CancelAllShown();
    service.RegisterChannel("four", "name", "description", 4);
    // The gate must open before Flush, which would otherwise wait for a command that cannot
    // finish.
    open.set_value();
    service.Flush();
    std::vector<std::string> units;
    // Shortens each command to what matters here: "stop" for a cancel, or the unit name, which is
    // the fifth argument of a send.
    for (const auto& argv : runner.ran) units.push_back(argv[0] == "systemctl" ? "stop" : argv[4]);
    EXPECT_EQ(units,
              (std::vector<std::string>{"--unit=vantile-reminder-one", "stop", "--unit=vantile-reminder-three"}));
}

TEST(SystemdRemindersTest, FailuresAreLoggedOnTheCallersThreadAndQueuedWorkFinishesAtTheEnd) {
    // Declared outside the block below, as the sink and the runner still write to these variables
    // while the service is being destroyed.
    std::vector<std::string> lines;
    base::Log::SetSink([&lines](base::LogLevel, std::string_view line) { lines.emplace_back(line); });
    int runs = 0;
    {
        SystemdReminderService service(
            [&runs](const std::vector<std::string>&) {
                ++runs;
                // Each run fails, and the error text reaches the log behind the prefix "reminders:
                // ".
                return ProcessResult{1, "systemd-run: exit status 1"};
            },
            [] { return int64_t{0}; });
        service.Send(Reminder("one", 60));
        service.Send(Reminder("two", 60));
    }
    // The sink refers to the local list, so it is removed before that list goes out of scope.
    base::Log::SetSink(nullptr);
    EXPECT_EQ(runs, 2) << "leaving the game still schedules every reminder";
    EXPECT_EQ(lines, (std::vector<std::string>{"reminders: systemd-run: exit status 1",
                                               "reminders: systemd-run: exit status 1"}));
}

TEST(SystemdRemindersTest, LeavingTheGameHandsTheQueuedCommandsOnInsteadOfWaitingForThem) {
    std::vector<std::vector<std::string>> ran;
    std::vector<std::vector<std::string>> handedOn;
    {
        SystemdReminderService service(
            [&ran](const std::vector<std::string>& argv) {
                ran.push_back(argv);
                return ProcessResult{0, ""};
            },
            [] { return int64_t{0}; },
            [&handedOn](const std::vector<std::vector<std::string>>& commands) { handedOn = commands; });
        // What leaving the game asks for, all at once.
        service.Send(Reminder("one", 60));
        service.CancelAllScheduled();
        service.Send(Reminder("two", 60));
    }
    EXPECT_TRUE(ran.empty()) << "the game does not wait for a command while it leaves";
    // Three requests leave two commands: the cancel takes the place of "one", and "two" follows
    // it. The count is asserted first because both entries are indexed next.
    ASSERT_EQ(handedOn.size(), 2u);
    EXPECT_EQ(handedOn[0], SystemdReminderService::CancelCommand());
    EXPECT_EQ(handedOn[1], SystemdReminderService::SendCommand(Reminder("two", 60), 0));
}

TEST(ProcessRunnerTest, ADetachedSequenceRunsInOrderWithEveryWordWhole) {
    // The process id keeps test runs going on at the same time apart, and the removal below clears
    // what an earlier process with the same id may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vantile-detached-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // A shell that interpreted any part of this name would create a different file. Its folder
    // does not exist yet, so touch succeeds only once mkdir has finished.
    const std::filesystem::path file = dir / "sub" / "it's $(id) `x` \\ *";
    // An empty result means the sequence was started, not that it has ended, hence the polling
    // below.
    ASSERT_EQ(platform::StartDetachedSequence({{"mkdir", (dir / "sub").string()}, {"touch", file.string()}}), "");
    // The steady clock keeps the ten seconds true even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(std::filesystem::exists(file)) << "the second command ran after the first, its name whole";
    // A single entry shows that the name was not split or expanded into further files in this
    // folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(dir);
}

TEST(ProcessRunnerTest, ProgramsGetTheirArgumentsAsGivenAndNoShell) {
    // The test program exits with 0 only if both strings reach it unchanged as single arguments. A
    // program that cannot be found gives -1, unlike false, which runs and gives 1.
    const struct {
        std::vector<std::string> argv;
        int exitCode;
        bool ok;
    } cases[] = {
        {{"true"}, 0, true},
        {{"false"}, 1, false},
        {{"test", "a b; $(echo x) `id` *", "=", "a b; $(echo x) `id` *"}, 0, true},
        {{"vantile-no-such-program"}, -1, false},
    };
    for (const auto& c : cases) {
        const ProcessResult result = platform::RunProcess(c.argv, 10.0);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.argv[0] << " " << result.error;
        EXPECT_EQ(result.ok(), c.ok) << c.argv[0];
        // The error text is empty exactly when the run succeeded, so a plain non-zero exit must
        // also explain itself.
        EXPECT_EQ(result.error.empty(), c.ok) << result.error;
    }
    EXPECT_NE(platform::FindInPath("test"), "");
    EXPECT_EQ(platform::FindInPath("vantile-no-such-program"), "");
}

TEST(ProcessRunnerTest, AProgramThatOutlastsItsTimeIsStopped) {
    // The limit is in seconds: the program would sleep for 30 but is given 0.2.
    const ProcessResult result = platform::RunProcess({"sleep", "30"}, 0.2);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("no answer"), std::string::npos) << result.error;
}

}  // namespace
