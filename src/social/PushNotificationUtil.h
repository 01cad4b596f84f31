// Reminder notifications: scheduled in the player's language each time the game goes to the
// background (when the player allows them), all cancelled each time it comes back.
#pragma once

#include <cstdint>
#include <string>

#include "session/GameContext.h"

struct PushNotificationUtil {
    // One reminder: its channel, the text keys of the channel and the notification, its delay.
    struct Reminder {
        const char* channelId;
        const char* channelName;
        const char* channelDescription;
        const char* title;
        const char* text;
        int64_t elapsedTime;
    };
    static constexpr Reminder REMIND_3DAY{"remind_alarm_3day", "push_005", "push_006", "push_007", "push_008", 259200};
    static constexpr Reminder REMIND_7DAY{"remind_alarm_7day", "push_009", "push_010", "push_011", "push_012", 604800};
    static constexpr Reminder REMIND_30DAY{"remind_alarm_30day", "push_013", "push_014",
                                           "push_015",           "push_016", 2592000};

    // The texts are in the language of `ctx`'s player, who may have switched reminders off.
    // At start and on every return to the foreground: the 30-day channel stays registered, and
    // no reminder of the game is pending or shown.
    static void Init(const GameContext& ctx);
    // On every move to the background: unless the player has switched reminders off, the 3-,
    // 7- and 30-day reminders are scheduled anew from now, in that order.
    static void Setup(const GameContext& ctx);
    // Cancels every scheduled and removes every shown notification of the game.
    static void AllClear();

private:
    static constexpr int _IMPORTANCE_HIGH = 4;
    static constexpr int _BADGE_COUNT = 1;
    static constexpr const char* _SMALL_ICON = "icon_small";
    static constexpr const char* _LARGE_ICON = "icon_large";

    static void _RegisterChannel(const std::string& channelId, const std::string& title,
                                 const std::string& description);
    static void _AddSchedule(const std::string& title, const std::string& message, int badgeCount, int64_t elapsedTime,
                             const std::string& channelId);
    static void _Schedule(const GameContext& ctx, const Reminder& reminder);
};
