// Device service slots and their neutral answers.
#include "engine/PlatformServices.h"

#include "base/Log.h"

namespace engine {
namespace {
// Keeps one process-wide slot per device service and routes game calls through it. The slots hold
// plain pointers that nothing here deletes, so an installed service must stay alive until its slot
// is replaced or cleared with null. Each forwarding call checks its slot first and falls back to a
// neutral result when it is null.
IClipboard* g_clipboard = nullptr;
IUrlOpener* g_urls = nullptr;
IShareSheet* g_share = nullptr;

// The flag belongs to the caller, so each forwarding function logs once on its own: reading and
// then writing a missing clipboard gives two lines, and further calls give none.
void WarnOnce(bool& warned, const char* what) {
    if (warned) return;
    warned = true;
    base::Log::Info(std::string("no ") + what + " on this device");
}
}  // namespace

IClipboard* PlatformServices::Clipboard() { return g_clipboard; }
void PlatformServices::SetClipboard(IClipboard* clipboard) { g_clipboard = clipboard; }
IUrlOpener* PlatformServices::UrlOpener() { return g_urls; }
void PlatformServices::SetUrlOpener(IUrlOpener* opener) { g_urls = opener; }

std::string PlatformServices::GetClipboardText() {
    static bool warned = false;
    if (!g_clipboard) {
        WarnOnce(warned, "clipboard");
        return "";
    }
    return g_clipboard->GetText();
}

void PlatformServices::SetClipboardText(const std::string& text) {
    static bool warned = false;
    if (!g_clipboard) {
        WarnOnce(warned, "clipboard");
        return;
    }
    g_clipboard->SetText(text);
}

bool PlatformServices::OpenUrl(const std::string& url) {
    static bool warned = false;
    if (!g_urls) {
        WarnOnce(warned, "way to open addresses");
        return false;
    }
    return g_urls->OpenUrl(url);
}

IShareSheet* PlatformServices::ShareSheet() { return g_share; }
void PlatformServices::SetShareSheet(IShareSheet* sheet) { g_share = sheet; }

ShareOutcome PlatformServices::Share(const std::string& text, const std::string& url, const std::string& imagePath) {
    static bool warned = false;
    if (!g_share) {
        WarnOnce(warned, "share sheet");
        return ShareOutcome::FAILED;
    }
    return g_share->Share(text, url, imagePath);
}

}  // namespace engine
