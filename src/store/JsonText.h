// Writes JSON text directly, for answers too large to build as JSON objects first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace store {

// Appends s as a JSON string literal; invalid UTF-8 becomes U+FFFD, as the JSON library's
// "replace" mode does, so stored bytes from other programs never break an answer.
void AppendJsonString(std::string& out, std::string_view s);

// Incremental writer of one JSON object: {"a":1,"b":"x"}.
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(std::string& out) : _out(out) { _out.push_back('{'); }
    void Text(std::string_view key, std::string_view value);
    void Integer(std::string_view key, int64_t value);
    void Boolean(std::string_view key, bool value);
    void End() { _out.push_back('}'); }

private:
    void Key(std::string_view key);

    std::string& _out;
    bool _first = true;
};

}  // namespace store
