// Recording stand-in for the reminder notifications.
#include "social/PushNotificationUtil.h"

#include "base/Log.h"

namespace {
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
}  // namespace

void PushNotificationUtil::Setup() {
    Calls().push_back("Setup");
    base::Log::Debug("reminders: scheduled (no notification service on this device)");
}

void PushNotificationUtil::Init() {
    Calls().push_back("Init");
    base::Log::Debug("reminders: cancelled");
}

const std::vector<std::string>& PushNotificationUtil::RecordedCalls() { return Calls(); }

void PushNotificationUtil::ClearRecordedCalls() { Calls().clear(); }
