// Small device services reached from game code: clipboard, opening an outside address and the
// share sheet. The platform layer installs them; each has a neutral answer when missing. (A
// session's requests to its host, a screen capture or to quit, are its own: SessionRequests.)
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

// What a share came to: handed to the system's share sheet, or (a desktop without one) the text
// and address put on the clipboard, or nothing.
enum class ShareOutcome { SHARED, COPIED, FAILED };

class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    // A text, an address text and the path of an image file ("" for none).
    virtual ShareOutcome Share(const std::string& text, const std::string& url, const std::string& imagePath) = 0;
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

    static IShareSheet* ShareSheet();
    static void SetShareSheet(IShareSheet* sheet);
    // Through the share sheet; without one: FAILED, logged once.
    static ShareOutcome Share(const std::string& text, const std::string& url, const std::string& imagePath);
};

}  // namespace engine
