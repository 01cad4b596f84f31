// Small device services reached from game code: clipboard, opening an outside address, and the
// request to quit. The platform layer installs them; each has a neutral answer when missing.
#pragma once

#include <string>

namespace engine {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual std::string GetText() = 0;
    virtual void SetText(const std::string& text) = 0;
};

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Hands the address to the system (a browser, the store); false when it could not.
    virtual bool OpenUrl(const std::string& url) = 0;
};

struct PlatformServices {
    static IClipboard* Clipboard();
    static void SetClipboard(IClipboard* clipboard);
    static IUrlOpener* UrlOpener();
    static void SetUrlOpener(IUrlOpener* opener);

    // Through the services; without one: "" / nothing / false, logged once.
    static std::string GetClipboardText();
    static void SetClipboardText(const std::string& text);
    static bool OpenUrl(const std::string& url);

    // Ends the application after the current frame (the platform's PollEvents then says so).
    static void RequestQuit();
    static bool QuitRequested();
    static void ResetQuit();
};

}  // namespace engine
