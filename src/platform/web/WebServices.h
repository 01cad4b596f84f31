// Small device services in the browser: vibration, the clipboard, opening addresses, the share
// sheet, the locale.
#pragma once

#include <string>

#include "engine/Devices.h"
#include "engine/PlatformServices.h"

namespace platform::web {

// navigator.vibrate where the browser has it (phones' Chrome and Firefox; not Safari).
class WebHaptics : public engine::IHaptics {
public:
    bool CanVibrate() const override;
    void Vibrate(int milliseconds) override;
};

// Writes go to the system clipboard (and are kept); reading the system clipboard needs the
// player's consent in a browser, so pasting comes through the text field's paste event instead
// and GetText answers the last text written or pasted.
class WebClipboard : public engine::IClipboard {
public:
    std::string GetText() override;
    void SetText(const std::string& text) override;
};

class WebUrlOpener : public engine::IUrlOpener {
public:
    // Only http, https and mailto addresses leave the game, in a new tab.
    bool OpenUrl(const std::string& url) override;
};

// The browser's share sheet (navigator.share, on phones) with the text and address; where the
// browser has none, the text and address go on the clipboard, as on the desktop. Pictures are
// not shared: a page keeps no image files.
class WebShareSheet : public engine::IShareSheet {
public:
    explicit WebShareSheet(WebClipboard& clipboard) : _clipboard(clipboard) {}
    engine::ShareOutcome Share(const std::string& text, const std::string& url, const std::string& imagePath) override;

private:
    WebClipboard& _clipboard;
};

// navigator.language as "ll-CC" (or "ll"), "" when the browser says nothing.
std::string BrowserLocale();

}  // namespace platform::web
