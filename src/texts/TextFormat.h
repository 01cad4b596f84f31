// Fills the placeholders {0}, {1}, ... of a text with values, so the order of a number and its
// words can differ between languages ("3 steps", "3 手", "ステージ 7").
#pragma once

#include <string>
#include <vector>

// Each {i} becomes values[i]; a placeholder without a value, and every other brace, stays as it is.
std::string FormatText(const std::string& pattern, const std::vector<std::string>& values);
