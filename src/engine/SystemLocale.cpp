// Device language, settable by the platform layer.
#include "engine/SystemLocale.h"

#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

// Holds one language tag for the process and tests it for Japanese. The environment is read once,
// on first access, and SetLanguage replaces the result. An empty variable counts as unset, so the
// next name is tried.
std::string FromEnvironment() {
    // POSIX precedence for message texts.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && value[0] != '\0') return value;
    }
    return "";
}

std::string& Current() {
    static std::string tag = FromEnvironment();
    return tag;
}

}  // namespace

const std::string& SystemLocale::Language() { return Current(); }
void SystemLocale::SetLanguage(std::string tag) { Current() = std::move(tag); }

bool SystemLocale::IsJapanese() {
    const std::string& tag = Current();
    if (tag.size() < 2) return false;
    if (std::tolower(static_cast<unsigned char>(tag[0])) != 'j' ||
        std::tolower(static_cast<unsigned char>(tag[1])) != 'a')
        return false;
    // The language part must end after two letters: "ja_JP" and "JA" pass, "jav" does not.
    return tag.size() == 2 || tag[2] == '_' || tag[2] == '-' || tag[2] == '.' || tag[2] == '@';
}

}  // namespace engine
