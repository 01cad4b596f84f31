// Reminder notifications over the device's local notifications.
#include "social/PushNotificationUtil.h"

#include "engine/Devices.h"
#include "base/Log.h"
#include "save/SaveManager.h"
#include "texts/LocalizedManager.h"

namespace {

// The device's service, or null (said once: the game runs on without reminders).
engine::INotifications* Service() {
    engine::INotifications* service = engine::Devices::Notifications();
    static bool warned = false;
    if (!service && !warned) {
        warned = true;
        base::Log::Info("reminders: this device has no notification service; reminders are unavailable");
    }
    return service;
}

// The system lays these texts out, not ours: ordinary spaces.
std::string Text(const char* key) { return LocalizedManager::Instance().GetText(key, true); }

}  // namespace

void PushNotificationUtil::Init() {
    _RegisterChannel(REMIND_30DAY.channelId, Text(REMIND_30DAY.channelName), Text(REMIND_30DAY.channelDescription));
    _AddSchedule(Text(REMIND_30DAY.title), Text(REMIND_30DAY.text), _BADGE_COUNT, REMIND_30DAY.elapsedTime, REMIND_30DAY.channelId);
    AllClear();
}

void PushNotificationUtil::Setup() {
    if (!SaveManager::Instance().IsNotification()) return;
    AllClear();
    for (const Reminder* reminder : {&REMIND_3DAY, &REMIND_7DAY, &REMIND_30DAY}) _Schedule(*reminder);
}

void PushNotificationUtil::AllClear() {
    engine::INotifications* service = Service();
    if (!service) return;
    service->CancelAllScheduled();
    service->CancelAllShown();
}

void PushNotificationUtil::_Schedule(const Reminder& reminder) {
    _RegisterChannel(reminder.channelId, Text(reminder.channelName), Text(reminder.channelDescription));
    _AddSchedule(Text(reminder.title), Text(reminder.text), _BADGE_COUNT, reminder.elapsedTime, reminder.channelId);
}

void PushNotificationUtil::_RegisterChannel(const std::string& cannelId, const std::string& title, const std::string& description) {
    if (engine::INotifications* service = Service()) service->RegisterChannel(cannelId, title, description, _IMPORTANCE_HIGH);
}

void PushNotificationUtil::_AddSchedule(const std::string& title, const std::string& message, int badgeCount,
                                        int64_t elapsedTime, const std::string& cannelId) {
    engine::INotifications* service = Service();
    if (!service) return;
    engine::Notification notification;
    notification.channelId = cannelId;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = _SMALL_ICON;
    notification.largeIcon = _LARGE_ICON;
    notification.badgeNumber = badgeCount;
    notification.fireAfterSeconds = elapsedTime;
    service->Send(notification);
}
