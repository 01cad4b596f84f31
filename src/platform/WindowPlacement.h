// The window's size and position, kept in a small file in the data folder between runs.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct WindowPlacement {
    int x = 0;  // window points, top-left corner
    int y = 0;
    int width = 0;
    int height = 0;

    // The placement in the file; none when there is no file, and none with a log line when its
    // content is not a placement (then the window opens at its default).
    static std::optional<WindowPlacement> Load(const std::string& path);
    // Written whole or not at all (a temporary file renamed over the old one); false with the
    // reason in `error`.
    bool Save(const std::string& path, std::string& error) const;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

}  // namespace platform
