// UTF-8 helpers for interface text: decoding, encoding and code point offsets.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point at `pos` and moves `pos` past it; a malformed sequence gives
// REPLACEMENT and skips one byte.
char32_t Next(std::string_view text, size_t& pos);
void Append(std::string& out, char32_t cp);
size_t Length(std::string_view text);  // in code points
// Byte offset of code point `index` (the end when index is past it).
size_t Offset(std::string_view text, size_t index);

}  // namespace engine::utf8
