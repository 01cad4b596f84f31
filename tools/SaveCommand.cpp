// vantile-tool save: dump every stored entry, or set one for test set-up.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "CommandRegistry.h"
#include "save/DataFolder.h"
#include "save/SaveFile.h"
#include "save/SaveManager.h"

namespace {

// Prints the entries of a save file as JSON, or writes one entry from command-line text. RunSave
// settles the data folder first, then hands the file's path to Dump or Set, and both open it
// through OpenSave. ParseValue turns text into a typed value and ValueJson turns a stored value
// into JSON. Bad arguments give status 2, and a file that cannot be opened or written gives 1.
constexpr const char* _USAGE =
    "usage: vantile-tool save dump [--data-dir DIR]\n"
    "       vantile-tool save set KEY TYPE VALUE [--data-dir DIR]\n"
    "       TYPE: text, bool, int, float, textlist, textarray (lists as a JSON array of texts)\n";

// Values that are secrets are shown only by their length.
bool IsSecretKey(const std::string& key) { return key == "session_token"; }

// The shortest decimal that reads back as the same float, so 0.8f prints as 0.8.
double FloatForJson(float v) {
    // Nine significant digits are enough to tell any two floats apart, so the loop needs to go no
    // further. For 0.8f the first try, "0.8", already reads back equal and ends it.
    char buf[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    // Read again as a double, because widening 0.8f directly would print as 0.800000011920929.
    return std::strtod(buf, nullptr);
}

nlohmann::json ValueJson(const SaveFile::Value& value) {
    switch (value.type) {
        case SaveFile::TYPE::TEXT: return value.text;
        case SaveFile::TYPE::BOOL: return value.boolean;
        case SaveFile::TYPE::INT: return value.integer;
        case SaveFile::TYPE::FLOAT: return FloatForJson(value.real);
        case SaveFile::TYPE::TEXT_LIST:
        case SaveFile::TYPE::TEXT_ARRAY: return value.texts;
    }
    // Reached for a type value outside the cases above, and becomes JSON null.
    return nullptr;
}

// On bad text the result is empty and the reason goes to *error, which must not be null.
std::optional<SaveFile::Value> ParseValue(SaveFile::TYPE type, const std::string& text, std::string* error) {
    switch (type) {
        case SaveFile::TYPE::TEXT: return SaveFile::Value::Text(text);
        case SaveFile::TYPE::BOOL:
            if (text == "true") return SaveFile::Value::Bool(true);
            if (text == "false") return SaveFile::Value::Bool(false);
            *error = "a bool is true or false";
            return std::nullopt;
        case SaveFile::TYPE::INT: {
            int32_t v = 0;
            const char* end = text.data() + text.size();
            auto [ptr, ec] = std::from_chars(text.data(), end, v);
            // The number must use up the whole text, so "12x" fails on ptr, and 2147483648 fails
            // on ec as out of range. Leading spaces and a plus sign are refused too.
            if (text.empty() || ec != std::errc() || ptr != end) {
                *error = "not a 32-bit integer: " + text;
                return std::nullopt;
            }
            return SaveFile::Value::Int(v);
        }
        case SaveFile::TYPE::FLOAT: {
            char* end = nullptr;
            const float v = std::strtof(text.c_str(), &end);
            // strtof turns a value that is too large, such as 1e39, into infinity and also accepts
            // "nan", so the finite test is needed besides the check for leftover text.
            if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) {
                *error = "not a finite number: " + text;
                return std::nullopt;
            }
            return SaveFile::Value::Float(v);
        }
        case SaveFile::TYPE::TEXT_LIST:
        case SaveFile::TYPE::TEXT_ARRAY: {
            nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
            bool ok = !doc.is_discarded() && doc.is_array();
            std::vector<std::string> texts;
            // Stops at the first element that is not a string, so ["a", 1] fails as a whole. An
            // empty array passes and gives an empty list.
            for (size_t i = 0; ok && i < doc.size(); ++i) {
                ok = doc[i].is_string();
                if (ok) texts.push_back(doc[i].get<std::string>());
            }
            if (!ok) {
                *error = "not a JSON array of texts: " + text;
                return std::nullopt;
            }
            return type == SaveFile::TYPE::TEXT_LIST ? SaveFile::Value::TextList(std::move(texts))
                                                     : SaveFile::Value::TextArray(std::move(texts));
        }
    }
    return std::nullopt;
}

// Opens the save; a damaged file is moved aside exactly as the game does it.
bool OpenSave(SaveFile& file, const std::string& path) {
    const SaveFile::OpenResult result = file.Open(path);
    // Tested apart from ok(), so a moved file is reported even when opening then succeeds.
    if (!result.damagedPath.empty())
        std::fprintf(stderr, "save: damaged file moved aside as %s (%d entries kept)\n", result.damagedPath.c_str(),
                     result.salvagedEntries);
    if (!result.ok()) {
        std::fprintf(stderr, "save: cannot open %s: %s\n", path.c_str(), result.error.c_str());
        return false;
    }
    return true;
}

int Dump(const std::string& path) {
    SaveFile file;
    if (!OpenSave(file, path)) return 1;
    nlohmann::json out = nlohmann::json::object();
    for (const SaveFile::Entry& entry : file.ReadAll()) {
        nlohmann::json item = {{"type", entry.storedType}};
        // Such an entry is listed by its stored type alone, and its value is not looked at.
        if (entry.status != SaveFile::READ::OK) {
            item["unreadable"] = true;
        } else if (IsSecretKey(entry.key) && entry.value.type == SaveFile::TYPE::TEXT) {
            item["hidden"] = true;
            item["length"] = entry.value.text.size();
        } else {
            item["value"] = ValueJson(entry.value);
        }
        // This JSON type keeps its keys sorted, so the output order does not depend on the order
        // ReadAll returns.
        out[entry.key] = std::move(item);
    }
    // With the default handler, dump throws on text that is not valid UTF-8. Here the bad bytes
    // are replaced, and the remaining entries still print.
    std::printf("%s\n", out.dump(2, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
    return 0;
}

// Key, type and value are all checked before the file is opened, so a mistake in the arguments
// leaves the save untouched.
int Set(const std::string& path, const std::string& key, const std::string& typeName, const std::string& text) {
    if (key.empty()) {
        std::fprintf(stderr, "save set: empty key\n");
        return 2;
    }
    auto type = SaveFile::TypeFromName(typeName);
    if (!type) {
        std::fprintf(stderr, "save set: unknown type \"%s\"\n%s", typeName.c_str(), _USAGE);
        return 2;
    }
    std::string error;
    auto value = ParseValue(*type, text, &error);
    if (!value) {
        std::fprintf(stderr, "save set: %s\n", error.c_str());
        return 2;
    }
    SaveFile file;
    if (!OpenSave(file, path)) return 1;
    // Write reports success as an empty string. The variable is free for reuse here because
    // ParseValue has succeeded.
    error = file.Write(key, *value);
    if (!error.empty()) {
        std::fprintf(stderr, "save set: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int RunSave(const tool::Args& args) {
    // A copy that TakeDataDirArg can change. The argument counts below are taken from it after
    // that call.
    tool::Args rest = args;
    const DataFolder::ArgResult dataDir = DataFolder::TakeDataDirArg(rest);
    if (!dataDir.ok()) {
        std::fprintf(stderr, "save: %s\n%s", dataDir.error.c_str(), _USAGE);
        return 2;
    }
    // Resolve is asked only when no folder was given on the command line.
    const std::string path = (dataDir.dir ? *dataDir.dir : DataFolder::Resolve()) + "/" + SaveManager::SAVE_FILE_NAME;
    if (rest.size() == 1 && rest[0] == "dump") return Dump(path);
    // The value has to arrive as one argument, so text with spaces or a JSON array needs quoting
    // in the shell.
    if (rest.size() == 4 && rest[0] == "set") return Set(path, rest[1], rest[2], rest[3]);
    std::fprintf(stderr, "%s", _USAGE);
    return 2;
}

// Nothing refers to this object by name; its constructor does the work during start-up.
static tool::CommandRegistration reg("save", "save dump|set KEY TYPE VALUE [--data-dir DIR]", &RunSave);

}  // namespace
