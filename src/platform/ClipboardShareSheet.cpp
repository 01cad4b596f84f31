// Sharing through the clipboard.
#include "platform/ClipboardShareSheet.h"

namespace platform {

engine::ShareOutcome ClipboardShareSheet::Share(const std::string& text, const std::string& url, const std::string&) {
    _clipboard.SetText(text + url);
    return engine::ShareOutcome::COPIED;
}

}  // namespace platform
