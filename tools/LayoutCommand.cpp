// vantile-tool layout decode|encode: layout strings to JSON cells and back.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandRegistry.h"
#include "base/Log.h"
#include "core/rules/StageDataModel.h"

namespace {

using Json = nlohmann::ordered_json;
using MAP_TYPE = StageDataModel::MAP_TYPE;

// Entries follow the order of MapDataAry, the same index order Encode fills, so a cell keeps its
// place both ways.
Json CellsJson(const StageDataModel& stage) {
    Json cells = Json::array();
    for (const auto& cell : stage.MapDataAry()) {
        Json entry;
        // TypeName gives null for a value it has no name for. Writing the number instead keeps the
        // cell visible, though ParseType refuses a number above ZERO on the way back.
        if (const char* name = StageDataModel::TypeName(cell.type)) {
            entry["type"] = name;
        } else {
            entry["type"] = static_cast<int>(cell.type);  // a type value no layout of ours writes
        }
        entry["lock"] = cell.isLock;
        entry["number"] = cell.number;
        cells.push_back(entry);
    }
    return {{"cells", cells}};
}

// A type name or its number; only the six types, so encode writes no layout the game cannot use.
bool ParseType(const Json& value, MAP_TYPE* type) {
    if (value.is_number_integer()) {
        const int v = value.get<int>();
        if (v < 0 || v > static_cast<int>(MAP_TYPE::ZERO)) return false;
        *type = static_cast<MAP_TYPE>(v);
        return true;
    }
    if (!value.is_string()) return false;
    // Relies on TypeName having a name for each value from 0 to ZERO, since comparing a string
    // with a null pointer is undefined.
    for (int v = 0; v <= static_cast<int>(MAP_TYPE::ZERO); ++v) {
        if (value.get<std::string>() == StageDataModel::TypeName(static_cast<MAP_TYPE>(v))) {
            *type = static_cast<MAP_TYPE>(v);
            return true;
        }
    }
    return false;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "vantile-tool layout: %s\n", message.c_str());
    return 2;
}

// The cells go to stdout before the result is judged, so a status of 2 can come with JSON output.
int Decode(const std::string& text) {
    StageDataModel stage;
    const StageDataModel::DecodeReport report = stage.Decode(text);
    std::cout << CellsJson(stage).dump() << "\n";
    // What was read is printed either way; a text the game would not write is still bad input.
    const std::string problem = report.ok() ? StageDataModel::ValidateLayout(text) : report.error;
    // Both sources of the problem text use an empty string for "nothing wrong". ValidateLayout
    // runs only once decoding has succeeded.
    if (problem.empty()) return 0;
    std::fprintf(stderr, "vantile-tool layout decode: %s\n", problem.c_str());
    return 2;
}

int Encode() {
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    const Json doc = Json::parse(input, nullptr, false);
    if (doc.is_discarded()) return Fail("input is not JSON");
    // The order matters: indexing a const JSON object by a key it lacks is undefined, so contains
    // has to come before doc["cells"].
    if (!doc.is_object() || !doc.contains("cells") || !doc["cells"].is_array())
        return Fail("expected {\"cells\":[...]}");
    const Json& cells = doc["cells"];
    // Must pass before the loop, which uses the input's index directly on the stage's own cells.
    if (cells.size() != Define::STAGE_CELL_NUM) {
        return Fail("expected " + std::to_string(Define::STAGE_CELL_NUM) + " cells, got " +
                    std::to_string(cells.size()));
    }
    StageDataModel stage;
    for (size_t i = 0; i < cells.size(); ++i) {
        const Json& c = cells[i];
        // A reference, so the fields are written straight into the stage. A missing "lock" or
        // "number" leaves what a new StageDataModel holds.
        auto& cell = stage.MapDataAry()[i];
        const std::string where = "cell " + std::to_string(i) + ": ";
        if (!c.is_object()) return Fail(where + "not an object");
        if (!c.contains("type") || !ParseType(c["type"], &cell.type)) return Fail(where + "unknown or missing type");
        if (c.contains("lock")) {
            if (!c["lock"].is_boolean()) return Fail(where + "lock must be true or false");
            cell.isLock = c["lock"].get<bool>();
        }
        if (c.contains("number")) {
            if (!c["number"].is_number_integer()) return Fail(where + "number must be an integer");
            const auto n = c["number"].get<int64_t>();
            // Limited while still 64 bits wide, so 5000000000 becomes 1000000 instead of wrapping
            // when narrowed to 32 bits.
            cell.number = static_cast<int32_t>(std::max<int64_t>(-1000000, std::min<int64_t>(1000000, n)));
        }
    }
    // Reached once all cells have passed, so a refused input leaves stdout empty.
    std::cout << stage.Encode() << "\n";
    return 0;
}

// Argument counts are exact: decode takes the layout as one argument, while encode takes none and
// reads stdin to its end.
int RunLayout(const tool::Args& args) {
    base::Log::SetSink({});  // errors are reported on stderr by the command itself
    if (args.size() == 2 && args[0] == "decode") return Decode(args[1]);
    if (args.size() == 1 && args[0] == "encode") return Encode();
    return Fail("usage: vantile-tool layout decode STRING | layout encode < cells.json");
}

const tool::CommandRegistration reg("layout", "layout decode STRING | layout encode < cells.json", &RunLayout);

}  // namespace
