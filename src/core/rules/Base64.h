// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Base64 {

std::string Encode(const std::vector<uint8_t>& bytes);
// Strict: a character outside the alphabet (whitespace and non-ASCII bytes included), a length
// that is not a multiple of four, misplaced padding or non-zero padding bits give nullopt and set
// error to a message naming the byte offset, so one byte sequence has exactly one text.
std::optional<std::vector<uint8_t>> Decode(std::string_view text, std::string* error = nullptr);

}  // namespace Base64
