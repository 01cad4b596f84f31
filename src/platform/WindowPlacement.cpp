// Reading and writing the window placement file.
#include "platform/WindowPlacement.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/Log.h"

namespace platform {
namespace {

// Far beyond any display, but small enough that x + width cannot overflow.
constexpr int LIMIT = 1 << 20;

// Writes to `out` only on success. Text and fractions such as 10.5 are refused, and both bounds
// are inclusive: 1048576 passes and 1048577 does not.
bool ReadInt(const nlohmann::json& json, const char* key, int lo, int* out) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < lo || v > LIMIT) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file is normal on a first run, so it gives no warning.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON becomes a discarded value; is_object() then fails
    // and the warning below covers it.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    WindowPlacement p;
    // A position may be negative, as on a display left of the main one, but a size must be at
    // least 1.
    if (json.is_object() && ReadInt(json, "x", -LIMIT, &p.x) && ReadInt(json, "y", -LIMIT, &p.y) &&
        ReadInt(json, "width", 1, &p.width) && ReadInt(json, "height", 1, &p.height)) {
        return p;
    }
    base::Log::Warning("window placement: '" + path + "' is not x, y, width and height; the default is used");
    return std::nullopt;
}

bool WindowPlacement::Save(const std::string& path, std::string& error) const {
    const nlohmann::json json = {{"x", x}, {"y", y}, {"width", width}, {"height", height}};
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump() << '\n';
        // Flushing here brings out write errors while they can still be reported; a failed open
        // ends in this branch too.
        if (!out.flush()) {
            error = "cannot write '" + temporary + "'";
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code ec;
    // The temporary file lies in the same folder, so this replaces the old file without copying
    // between file systems.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace '" + path + "': " + ec.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
