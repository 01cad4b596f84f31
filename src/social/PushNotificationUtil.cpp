// Reminder notifications over the device's local notifications.
#include "social/PushNotificationUtil.h"

#include "base/Log.h"
#include "engine/Devices.h"
#include "save/SaveManager.h"
#include "texts/LocalizedManager.h"

namespace {

// The device's service, or null (said once: the game runs on without reminders).
engine::INotifications* Service() {
    engine::INotifications* service = engine::Devices::Notifications();
    // Static, so the message is logged once per run, while the service itself is looked up again
    // on each call.
    static bool warned = false;
    if (!service && !warned) {
        warned = true;
        base::Log::Info("reminders: this device has no notification service; reminders are unavailable");
    }
    return service;
}

// The system lays these texts out, not ours: ordinary spaces.
std::string Text(const GameContext& ctx, const char* key) { return ctx.texts.GetText(key, true); }

}  // namespace

void PushNotificationUtil::Init(const GameContext& ctx) {
    // The same two steps as _Schedule, for the 30-day reminder alone.
    _RegisterChannel(REMIND_30DAY.channelId, Text(ctx, REMIND_30DAY.channelName),
                     Text(ctx, REMIND_30DAY.channelDescription));
    _AddSchedule(Text(ctx, REMIND_30DAY.title), Text(ctx, REMIND_30DAY.text), _BADGE_COUNT, REMIND_30DAY.elapsedTime,
                 REMIND_30DAY.channelId);
    // Must stay last: it cancels the reminder scheduled just above along with those left from an
    // earlier Setup, while the channel registration remains.
    AllClear();
}

void PushNotificationUtil::Setup(const GameContext& ctx) {
    // Returns before AllClear, so with reminders switched off this call neither schedules nor
    // cancels anything.
    if (!ctx.save.IsNotification()) return;
    // Clearing first keeps repeated calls from piling up: each one leaves a single set of three
    // reminders, with their delays counted afresh.
    AllClear();
    for (const Reminder* reminder : {&REMIND_3DAY, &REMIND_7DAY, &REMIND_30DAY}) _Schedule(ctx, *reminder);
}

void PushNotificationUtil::AllClear() {
    engine::INotifications* service = Service();
    if (!service) return;
    // Pending and already displayed notifications are separate sets, so both calls are needed.
    service->CancelAllScheduled();
    service->CancelAllShown();
}

void PushNotificationUtil::_Schedule(const GameContext& ctx, const Reminder& reminder) {
    // The channel comes first because the notification refers to it by id, and Android 8 and later
    // does not show a notification whose channel does not exist. The texts are looked up on each
    // call, so they follow the player's current language.
    _RegisterChannel(reminder.channelId, Text(ctx, reminder.channelName), Text(ctx, reminder.channelDescription));
    _AddSchedule(Text(ctx, reminder.title), Text(ctx, reminder.text), _BADGE_COUNT, reminder.elapsedTime,
                 reminder.channelId);
}

void PushNotificationUtil::_RegisterChannel(const std::string& channelId, const std::string& title,
                                            const std::string& description) {
    if (engine::INotifications* service = Service())
        service->RegisterChannel(channelId, title, description, _IMPORTANCE_HIGH);
}

void PushNotificationUtil::_AddSchedule(const std::string& title, const std::string& message, int badgeCount,
                                        int64_t elapsedTime, const std::string& channelId) {
    engine::INotifications* service = Service();
    if (!service) return;
    engine::Notification notification;
    notification.channelId = channelId;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = _SMALL_ICON;
    notification.largeIcon = _LARGE_ICON;
    // Each reminder carries the same fixed count, not a running total.
    notification.badgeNumber = badgeCount;
    // A delay in seconds, not a clock time: 259200 is 3 days of 86400 seconds.
    notification.fireAfterSeconds = elapsedTime;
    service->Send(notification);
}
