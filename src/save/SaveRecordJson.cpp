// Record <-> JSON text, checked member by member so a bad record never throws.
#include "save/SaveRecordJson.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

// Turns slot, world play and map cell records into one-line JSON text and back. Writing fills an
// insertion-ordered document and passes it through Dump; reading goes through ParseObject, then a
// Reader that copies members into a default-constructed record. Both directions spell the member
// names themselves, and a missing member is no error, so a name changed on one side only would
// silently lose its value. A failed read gives an empty optional, and the error string, which may
// be null, is written only then.
std::string Dump(const ordered_json& doc) {
    // Texts typed by the player may hold broken UTF-8; replace it instead of throwing.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Reads one member into `out`; absent members leave `out` alone. False on a wrong type.
class Reader {
public:
    Reader(const json& doc, std::string* error) : _doc(doc), _error(error) {}

    // A member that is present but null fails, since null is not a string; only a missing one
    // counts as absent.
    bool Text(const char* name, std::string& out) {
        auto it = _doc.find(name);
        if (it == _doc.end()) return true;
        if (!it->is_string()) return _Fail(name);
        out = it->get<std::string>();
        return true;
    }
    bool Bool(const char* name, bool& out) {
        auto it = _doc.find(name);
        if (it == _doc.end()) return true;
        if (!it->is_boolean()) return _Fail(name);
        out = it->get<bool>();
        return true;
    }
    bool Int(const char* name, int32_t& out) {
        auto it = _doc.find(name);
        if (it == _doc.end()) return true;
        // Tested before the signed case because is_number_integer is also true for unsigned
        // values: 18446744073709551615 read as int64_t would become -1 and pass the range check
        // below.
        if (it->is_number_unsigned()) {
            const uint64_t v = it->get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return _Fail(name);
            out = static_cast<int32_t>(v);
            return true;
        }
        // Negative integers pass this test. 3.0 is parsed as a floating-point number, so it is
        // refused although its value is whole.
        if (!it->is_number_integer()) return _Fail(name);
        const int64_t v = it->get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return _Fail(name);
        out = static_cast<int32_t>(v);
        return true;
    }

private:
    // Returns false so that a caller can report and refuse in one statement. An integer outside
    // int32_t, such as 2147483648, gets this same message.
    bool _Fail(const char* name) {
        if (_error) *_error = std::string("member \"") + name + "\" has the wrong type";
        return false;
    }
    // A reference, so the parsed document must outlive the reader.
    const json& _doc;
    std::string* _error;
};

std::optional<json> ParseObject(std::string_view text, std::string* error) {
    // The last argument turns exceptions off: a syntax error yields a discarded value, which is
    // tested before doc is used.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        if (error) *error = "not JSON";
        return std::nullopt;
    }
    // Valid JSON such as [] or 5 stops here. Reader could not tell: find on a non-object returns
    // end(), so all members would look absent and a default record would pass as read.
    if (!doc.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::string SaveRecordJson::ToJson(const SaveManager::SlotData& sd) {
    ordered_json doc;
    doc["editStageObjId"] = sd.editStageObjId;
    doc["code"] = sd.code;
    doc["stageName"] = sd.stageName;
    doc["editorName"] = sd.editorName;
    doc["stageData"] = sd.stageData;
    doc["clearStep"] = sd.clearStep;
    // An extra member, only once there is a clear to prove: other copies of the game read the
    // record as they always did.
    if (!sd.clearMoves.empty()) doc["clearMoves"] = sd.clearMoves;
    return Dump(doc);
}

std::string SaveRecordJson::ToJson(const SaveManager::WorldPlayData& wpd) {
    ordered_json doc;
    doc["stageObjectId"] = wpd.stageObjectId;
    doc["isTry"] = wpd.isTry;
    doc["isMark"] = wpd.isMark;
    doc["isLike"] = wpd.isLike;
    doc["clearStep"] = wpd.clearStep;
    return Dump(doc);
}

std::string SaveRecordJson::ToJson(const StageDataModel::MapData& md) {
    ordered_json doc;
    // The enumerator's number is what gets stored, so renumbering MAP_TYPE changes the meaning of
    // texts already written.
    doc["type"] = static_cast<int32_t>(md.type);
    doc["isLock"] = md.isLock;
    doc["number"] = md.number;
    return Dump(doc);
}

std::optional<SaveManager::SlotData> SaveRecordJson::ParseSlotData(std::string_view text, std::string* error) {
    auto doc = ParseObject(text, error);
    if (!doc) return std::nullopt;
    SaveManager::SlotData sd;
    Reader r(*doc, error);
    // The chain stops at the first bad member, so the error names that one, and the partly filled
    // record is discarded.
    if (!r.Text("editStageObjId", sd.editStageObjId) || !r.Text("code", sd.code) ||
        !r.Text("stageName", sd.stageName) || !r.Text("editorName", sd.editorName) ||
        !r.Text("stageData", sd.stageData) || !r.Int("clearStep", sd.clearStep) || !r.Text("clearMoves", sd.clearMoves))
        return std::nullopt;
    return sd;
}

std::optional<SaveManager::WorldPlayData> SaveRecordJson::ParseWorldPlayData(std::string_view text,
                                                                             std::string* error) {
    auto doc = ParseObject(text, error);
    if (!doc) return std::nullopt;
    SaveManager::WorldPlayData wpd;
    Reader r(*doc, error);
    if (!r.Text("stageObjectId", wpd.stageObjectId) || !r.Bool("isTry", wpd.isTry) || !r.Bool("isMark", wpd.isMark) ||
        !r.Bool("isLike", wpd.isLike) || !r.Int("clearStep", wpd.clearStep))
        return std::nullopt;
    return wpd;
}

std::optional<StageDataModel::MapData> SaveRecordJson::ParseMapData(std::string_view text, std::string* error) {
    auto doc = ParseObject(text, error);
    if (!doc) return std::nullopt;
    StageDataModel::MapData md;
    // Read as a plain number first, so that it can be range-checked before it becomes a MAP_TYPE.
    int32_t type = 0;
    Reader r(*doc, error);
    if (!r.Int("type", type) || !r.Bool("isLock", md.isLock) || !r.Int("number", md.number)) return std::nullopt;
    // Relies on NONE being the lowest and ZERO the highest enumerator; one added outside that span
    // would be refused until these bounds move.
    if (type < static_cast<int32_t>(StageDataModel::MAP_TYPE::NONE) ||
        type > static_cast<int32_t>(StageDataModel::MAP_TYPE::ZERO)) {
        if (error) *error = "unknown cell type " + std::to_string(type);
        return std::nullopt;
    }
    md.type = static_cast<StageDataModel::MAP_TYPE>(type);
    return md;
}
