// Splits a URL query ("a=1&b=%7B%7D") into decoded names and values.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

// '+' is a space and %XX a byte; a malformed escape is kept as it stands.
std::vector<std::pair<std::string, std::string>> ParseQueryString(std::string_view query);

}  // namespace server
