// Where the player's data lives: $XDG_DATA_HOME/vantile, ~/.local/share/vantile, or --data-dir
// (which the host hands to the session it starts).
#pragma once

#include <optional>
#include <string>
#include <vector>

class DataFolder {
public:
    // The XDG data folder of the player, used when no folder is given.
    static std::string Resolve();

    struct ArgResult {
        std::optional<std::string> dir;  // the value of --data-dir, when given
        std::string error;               // empty on success
        bool ok() const { return error.empty(); }
    };
    // Takes "--data-dir DIR" or "--data-dir=DIR" out of `args`; the last one given wins.
    static ArgResult TakeDataDirArg(std::vector<std::string>& args);

    // Creates the folder and its parents (private to the player); returns an error text.
    static std::string Ensure(const std::string& dir);
    static std::string ParentOf(const std::string& path);
};
