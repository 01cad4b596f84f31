// What the master tables (texts, help pages) share: reading their resource, naming faults.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace master_resource {

// A table with many faults is reported by its first few; the rest only counted.
inline constexpr size_t MAX_REPORTED_FAULTS = 5;

// Reads "Masters/" + fileName and runs parse on it. Returns "" or the fault, prefixed with the
// table's label and where it was looked for; a fault also goes to the log, since a broken
// table would otherwise show as silent blanks.
std::string Load(const std::string& label, const std::string& fileName,
                 const std::function<std::string(std::string_view)>& parse);
// "ary[3]": an entry of the table's array, as faults name it.
std::string EntryName(size_t index);
// The JSON parser's own message without its exception prefix: "parse error at line 3, ...".
std::string ParserMessage(const char* what);

}  // namespace master_resource
