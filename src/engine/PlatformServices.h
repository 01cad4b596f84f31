// Small device services reached from game code: clipboard, opening an outside address, the
// share sheet, screen captures and the request to quit. The platform layer installs them; each
// has a neutral answer when missing.
#pragma once

#include <optional>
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

    // Asks for the screen of this frame as a PNG file; the frame loop writes it once the frame is
    // drawn (a later request in the same frame replaces an earlier one).
    static void RequestScreenCapture(const std::string& path);
    // The frame loop's side: the path asked for since the last call, if any.
    static std::optional<std::string> TakeScreenCaptureRequest();

    // Ends the application after the current frame (the platform's PollEvents then says so).
    static void RequestQuit();
    static bool QuitRequested();
    static void ResetQuit();
};

}  // namespace engine
