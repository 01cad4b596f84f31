// The device's language; the platform layer sets it, the environment gives the default.
#pragma once

#include <string>

namespace engine {

class SystemLocale {
public:
    // A language tag such as "ja_JP.UTF-8" or "en-US"; from LC_ALL, LC_MESSAGES or LANG until set.
    static const std::string& Language();
    static void SetLanguage(std::string tag);
    // True when the language part of the tag is "ja".
    static bool IsJapanese();
};

}  // namespace engine
