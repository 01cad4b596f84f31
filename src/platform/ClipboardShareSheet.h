// The desktop's share: there is no share sheet, so the text and its address go on the clipboard
// for the player to paste where they like (the screenshot is already in the data folder).
#pragma once

#include "engine/PlatformServices.h"

namespace platform {

class ClipboardShareSheet : public engine::IShareSheet {
public:
    // The clipboard must outlive the sheet.
    explicit ClipboardShareSheet(engine::IClipboard& clipboard) : _clipboard(clipboard) {}
    // The text, then the address text on the lines after it; COPIED.
    engine::ShareOutcome Share(const std::string& text, const std::string& url, const std::string& imagePath) override;

private:
    engine::IClipboard& _clipboard;
};

}  // namespace platform
