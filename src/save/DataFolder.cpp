// Resolving and creating the player's data folder.
#include "save/DataFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
// Picks the folder that holds the player's data and makes sure it exists. TakeDataDirArg pulls an
// explicit folder out of the arguments, Resolve works one out from the environment, and Ensure
// creates the chosen path from the top down with the help of ParentOf. Nothing is kept between
// calls.
constexpr const char* _APP_FOLDER = "vantile";
}  // namespace

std::string DataFolder::Resolve() {
    // XDG: a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + _APP_FOLDER;
    const char* home = std::getenv("HOME");
    // Without a usable HOME the folder falls to the working directory, as "./vantile".
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/" + _APP_FOLDER;
    return std::string(".") + "/" + _APP_FOLDER;
}

DataFolder::ArgResult DataFolder::TakeDataDirArg(std::vector<std::string>& args) {
    ArgResult result;
    static const std::string flag = "--data-dir";
    for (size_t i = 0; i < args.size();) {
        if (args[i] == flag) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            result.dir = args[i + 1];
            // After an erase the next argument slides into slot i, so i moves on only past
            // arguments that stay.
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            continue;
        }
        if (args[i].rfind(flag + "=", 0) == 0) {
            std::string value = args[i].substr(flag.size() + 1);
            if (value.empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            result.dir = std::move(value);
            args.erase(args.begin() + static_cast<long>(i));
            continue;
        }
        ++i;
    }
    return result;
}

std::string DataFolder::ParentOf(const std::string& path) {
    // "/a/b" gives "/a", "/a" gives "/" and "a" gives ".".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string DataFolder::Ensure(const std::string& dir) {
    if (dir.empty()) return "empty data folder";
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? "" : dir + " is not a folder";
    const std::string parent = ParentOf(dir);
    // "/" and "." are their own parents, which ends the recursion.
    if (parent != dir) {
        std::string error = Ensure(parent);
        if (!error.empty()) return error;
    }
    // EEXIST counts as success: another process may have made the folder since the stat, or "a/b/"
    // was just made as "a/b".
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return "cannot create " + dir + ": " + std::strerror(errno);
    return "";
}
