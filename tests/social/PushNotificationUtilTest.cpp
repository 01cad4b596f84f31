// Reminder notifications: what is scheduled on leaving, in which language, and what the
// settings switch and a device without notifications change.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Log.h"
#include "engine/Devices.h"
#include "engine/Resources.h"
#include "engine/SystemLocale.h"
#include "platform/RecordingDevices.h"
#include "save/SaveManager.h"
#include "social/PushNotificationUtil.h"

#include "flow/GameServices.h"
#include "texts/LocalizedManager.h"

namespace {

using CODE = LocalizedManager::CODE;

// Every test gets its own temporary save folder, English as the system language and a recorder in
// place of the platform's notification service. The recorder is a member but is registered through
// a static setter, so TearDown has to take it out again before the fixture is destroyed.
class PushNotificationTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(VANTILE_RESOURCE_DIR);
        engine::SystemLocale::SetLanguage("en_US");
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer; dir
        // takes the finished name only after the call succeeded.
        std::string pattern = std::filesystem::temp_directory_path().string() + "/vantile-push-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        game.save.InitAt(dir);
        engine::Devices::SetNotifications(&device);
    }
    void TearDown() override {
        engine::Devices::SetNotifications(nullptr);
        // The sink of the last test captures a local vector by reference. Resetting it here also
        // covers a test that an ASSERT ends early.
        base::Log::SetSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string T(const std::string& key) const { return game.texts.GetText(key, true); }

    std::string dir;
    GameServices game{"", 1};
    platform::RecordingNotifications device;
};

TEST_F(PushNotificationTest, LeavingSchedulesTheThreeRemindersInThePlayersLanguage) {
    std::vector<std::string> titles;
    for (CODE code : {CODE::EN, CODE::JA}) {
        game.save.SetLanguageCode(static_cast<int32_t>(code));
        // Drops what the previous language recorded, so the counts of three and the first call
        // below belong to this pass alone.
        device = {};
        PushNotificationUtil::Setup(game.Context());
        // The delays are whole days in seconds: 3 * 86400 = 259200, 7 * 86400 = 604800 and 30 *
        // 86400 = 2592000.
        const struct {
            const char* channel;
            const char* name;
            const char* description;
            const char* title;
            const char* text;
            int64_t after;
        } expected[] = {
            {"remind_alarm_3day", "push_005", "push_006", "push_007", "push_008", 259200},
            {"remind_alarm_7day", "push_009", "push_010", "push_011", "push_012", 604800},
            {"remind_alarm_30day", "push_013", "push_014", "push_015", "push_016", 2592000},
        };
        // These two stop the test on a wrong count, because the loop below indexes both lists up
        // to 2.
        ASSERT_EQ(device.scheduled.size(), 3u);
        ASSERT_EQ(device.channels.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const engine::Notification& n = device.scheduled[i];
            EXPECT_EQ(n.channelId, expected[i].channel);
            EXPECT_EQ(n.title, T(expected[i].title));
            EXPECT_EQ(n.text, T(expected[i].text));
            EXPECT_EQ(n.fireAfterSeconds, expected[i].after);
            EXPECT_EQ(n.badgeNumber, 1);
            EXPECT_EQ(n.smallIcon, "icon_small");
            EXPECT_EQ(n.largeIcon, "icon_large");
            EXPECT_EQ(device.channels[i].id, expected[i].channel);
            EXPECT_EQ(device.channels[i].name, T(expected[i].name));
            EXPECT_EQ(device.channels[i].description, T(expected[i].description));
            EXPECT_EQ(device.channels[i].importance, 4);
        }
        EXPECT_EQ(device.calls.front(), "cancel scheduled") << "anything pending goes first";
        titles.push_back(device.scheduled[0].title);
    }
    // The expected texts come from the same lookup as the scheduled ones, so the loop alone would
    // also pass if both languages gave one text.
    EXPECT_NE(titles[0], titles[1]) << "each language its own text";
    game.save.SetLanguageCode(static_cast<int32_t>(CODE::EN));
}

TEST_F(PushNotificationTest, ReturningCancelsEverythingAndLeavesTheLongChannel) {
    // Leaving comes first so that there are reminders for Init to cancel.
    PushNotificationUtil::Setup(game.Context());
    PushNotificationUtil::Init(game.Context());
    EXPECT_TRUE(device.scheduled.empty());
    EXPECT_EQ(device.calls.back(), "cancel shown");
    bool has30 = false;
    // Cancelling removes the reminders but not this channel; nothing is asserted about the two
    // shorter ones.
    for (const auto& c : device.channels) has30 |= c.id == "remind_alarm_30day";
    EXPECT_TRUE(has30);
}

TEST_F(PushNotificationTest, RemindersSwitchedOffScheduleNothing) {
    game.save.SetNotification(false);
    PushNotificationUtil::Setup(game.Context());
    // Not even a cancel reaches the device while the setting is off.
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(device.scheduled.empty());
}

TEST_F(PushNotificationTest, WithoutANotificationServiceTheGameSaysSoOnce) {
    engine::Devices::SetNotifications(nullptr);
    std::vector<std::string> lines;
    // Each line is copied into a string, as a string_view does not own its characters.
    base::Log::SetSink([&lines](base::LogLevel, std::string_view line) { lines.emplace_back(line); });
    PushNotificationUtil::Init(game.Context());
    PushNotificationUtil::Setup(game.Context());
    PushNotificationUtil::Init(game.Context());
    // Three calls leave one line between them, and the check also guards lines[0] below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("reminders are unavailable"), std::string::npos);
}

}  // namespace
