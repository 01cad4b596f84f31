// Device service slots, filled by the platform layer (or a test's recording fake).
#include "engine/Devices.h"

namespace engine {
namespace {
IAudioDevice* g_audio = nullptr;
IHaptics* g_haptics = nullptr;
INotifications* g_notifications = nullptr;
}  // namespace

IAudioDevice* Devices::Audio() { return g_audio; }
void Devices::SetAudio(IAudioDevice* audio) { g_audio = audio; }
IHaptics* Devices::Haptics() { return g_haptics; }
void Devices::SetHaptics(IHaptics* haptics) { g_haptics = haptics; }
INotifications* Devices::Notifications() { return g_notifications; }
void Devices::SetNotifications(INotifications* notifications) { g_notifications = notifications; }

}  // namespace engine
