// Placeholder filling.
#include "texts/TextFormat.h"

#include <cctype>

// Copies the pattern in one pass, replacing {i} by values[i]; inserted values are not scanned
// again, so braces inside them stay literal.
std::string FormatText(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t end = i + 1;
            size_t index = 0;
            // end - i starts at 1, so at most three digits are read: {1234} stays plain text.
            while (end < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[end])) && end - i <= 3) {
                index = index * 10 + static_cast<size_t>(pattern[end] - '0');
                ++end;
            }
            if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && index < values.size()) {
                out += values[index];
                i = end;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}
