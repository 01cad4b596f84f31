// Reminder notifications when the game leaves the foreground. This build has no notification
// service: the calls are recorded, so the foreground handling can be seen and tested.
#pragma once

#include <string>
#include <vector>

struct PushNotificationUtil {
    // Schedules the reminders (the game went to the background).
    static void Setup();
    // Cancels every scheduled and shown reminder (the game came back).
    static void Init();

    static const std::vector<std::string>& RecordedCalls();
    static void ClearRecordedCalls();
};
