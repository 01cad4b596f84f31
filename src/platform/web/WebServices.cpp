// Browser vibration, clipboard, open-URL, share sheet and locale.
#include "platform/web/WebServices.h"

#include <emscripten.h>

#include <cstdlib>

#include "base/Log.h"

// clang-format off
EM_JS(int, vt_can_vibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
EM_JS(void, vt_vibrate, (int ms), { try { navigator.vibrate(ms); } catch (e) {} });

EM_JS(void, vt_clipboard_write, (const char* text), {
    const value = UTF8ToString(text);
    Module.vtClipboard = value;
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(value).catch(() => {});
});

EM_JS(char*, vt_clipboard_read, (), {
    const value = Module.vtClipboard || "";
    const bytes = lengthBytesUTF8(value) + 1;
    const out = _malloc(bytes);
    stringToUTF8(value, out, bytes);
    return out;
});

// With "noopener" the browser answers null whether it opened the tab or not, so a pop-up blocker
// cannot be told from a success here.
EM_JS(void, vt_open_url, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

EM_JS(int, vt_share, (const char* text, const char* url), {
    if (!navigator.share) return 0;
    const data = {text: UTF8ToString(text)};
    const address = UTF8ToString(url);
    if (address) data.url = address;
    navigator.share(data).catch(() => {});
    return 1;
});

EM_JS(char*, vt_locale, (), {
    const value = navigator.language || "";
    const bytes = lengthBytesUTF8(value) + 1;
    const out = _malloc(bytes);
    stringToUTF8(value, out, bytes);
    return out;
});
// clang-format on

namespace platform::web {
namespace {
std::string Take(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}
}  // namespace

bool WebHaptics::CanVibrate() const { return vt_can_vibrate() != 0; }

void WebHaptics::Vibrate(int milliseconds) {
    if (milliseconds > 0) vt_vibrate(milliseconds);
}

std::string WebClipboard::GetText() { return Take(vt_clipboard_read()); }

void WebClipboard::SetText(const std::string& text) { vt_clipboard_write(text.c_str()); }

bool WebUrlOpener::OpenUrl(const std::string& url) {
    // Game text must not run script addresses or open local files.
    const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
    if (!allowed) {
        base::Log::Warning("open-URL refused an address that is not http, https or mailto");
        return false;
    }
    // A tap's frame follows its event (the tap's user activation still holds), yet a pop-up
    // blocker may refuse without the page learning of it.
    vt_open_url(url.c_str());
    return true;
}

engine::ShareOutcome WebShareSheet::Share(const std::string& text, const std::string& url, const std::string&) {
    if (vt_share(text.c_str(), url.c_str()) != 0) return engine::ShareOutcome::SHARED;
    _clipboard.SetText(url.empty() ? text : text + "\n" + url);
    return engine::ShareOutcome::COPIED;
}

std::string BrowserLocale() { return Take(vt_locale()); }

}  // namespace platform::web
