// What the master tables (texts, help pages) share: reading their resource, naming faults.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace master_resource {

// A table with many faults is reported by its first few; the rest only counted.
inline constexpr size_t MAX_REPORTED_FAULTS = 5;

// The faults found while parsing a table.
class FaultList {
public:
    void Add(std::string message) {
        if (_count++ < MAX_REPORTED_FAULTS) _shown.push_back(std::move(message));
    }
    bool Empty() const { return _count == 0; }
    // "first; second; and 3 more"
    std::string Text() const;

private:
    std::vector<std::string> _shown;
    size_t _count = 0;
};

// Reads "Masters/" + fileName and runs parse on it. Returns "" or the fault, prefixed with the
// table's label and where it was looked for; a fault also goes to the log, since a broken
// table would otherwise show as silent blanks.
std::string Load(const std::string& label, const std::string& fileName,
                 const std::function<std::string(std::string_view)>& parse);
// Reads the JSON text and hands over its "ary" array; returns "" or the fault.
std::string ReadArray(std::string_view jsonText, nlohmann::json& ary);
// "ary[3]": an entry of the table's array, as faults name it.
std::string EntryName(size_t index);
// The JSON parser's own message without its exception prefix: "parse error at line 3, ...".
std::string ParserMessage(const char* what);

// A table loaded on its first use and kept with the fault of its last load; a faulty table is
// kept empty. Each owner (a session's text or help manager, a test) holds its own.
template <class Table>
class LoadedTable {
public:
    using ParseFn = std::string (*)(std::string_view, Table&);
    LoadedTable(const char* label, const char* fileName, ParseFn parse)
        : _label(label), _fileName(fileName), _parse(parse) {}

    const Table& Data() const {
        CheckLoaded();
        return _data;
    }
    std::string CheckLoaded() const {
        if (!_loaded) _Read();
        return _error;
    }
    const std::string& LoadError() const { return _error; }
    std::string Load() {
        _Read();
        return _error;
    }

private:
    // Reading on first use does not change what the table is, so the const readers may do it.
    void _Read() const {
        Table data;
        ParseFn parse = _parse;
        _error = master_resource::Load(_label, _fileName,
                                       [&data, parse](std::string_view text) { return parse(text, data); });
        _data = std::move(data);
        _loaded = true;
    }

    const char* _label;
    const char* _fileName;
    ParseFn _parse;
    mutable Table _data;
    mutable std::string _error;
    mutable bool _loaded = false;
};

}  // namespace master_resource
