// The built-in stage list: one layout string per level, kept as a resource file we own.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace BuiltinStages {

inline constexpr const char* RESOURCE_NAME = "Stages/main_stages";

// Pairs of (level, layout string) in file order. Lines are "LEVEL LAYOUT"; blank lines and
// lines starting with '#' are skipped; malformed lines are logged and skipped.
std::vector<std::pair<int, std::string>> Parse(const std::string& text);
std::vector<std::pair<int, std::string>> Load();

}  // namespace BuiltinStages
