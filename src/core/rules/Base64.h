// Standard Base64 (RFC 4648 alphabet, '=' padding, no line breaks).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Base64 {

std::string Encode(const std::vector<uint8_t>& bytes);
// Whitespace is skipped; anything else outside the alphabet, bad padding or a length that is
// not a multiple of four gives nullopt and sets error.
std::optional<std::vector<uint8_t>> Decode(std::string_view text, std::string* error = nullptr);

}  // namespace Base64
