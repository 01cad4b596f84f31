// Loading of the text table from its JSON resource.
#include "texts/LocalizedTextMaster.h"

#include <nlohmann/json.hpp>

#include "texts/MasterResource.h"

namespace {

using master_resource::EntryName;
using master_resource::MAX_REPORTED_FAULTS;
using master_resource::ParserMessage;

}  // namespace

LocalizedTextMaster::_State& LocalizedTextMaster::_STATE() {
    static _State state;
    return state;
}

const LocalizedTextMaster::Table& LocalizedTextMaster::Data() {
    CheckLoaded();
    return _STATE().data;
}

std::string LocalizedTextMaster::CheckLoaded() {
    if (!_STATE().loaded) Load();
    return _STATE().error;
}

const std::string& LocalizedTextMaster::LoadError() { return _STATE().error; }

std::string LocalizedTextMaster::Load() {
    Table data;
    const std::string error =
        master_resource::Load("text table", _FILE_NAME, [&data](std::string_view text) { return Parse(text, data); });
    _State& state = _STATE();
    state.data = std::move(data);
    state.error = error;
    state.loaded = true;
    return error;
}

std::string LocalizedTextMaster::Parse(std::string_view jsonText, Table& out) {
    out.clear();
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::parse_error& e) {
        return "not valid JSON (" + ParserMessage(e.what()) + ")";
    }
    if (!doc.is_object()) return "not a JSON object";
    auto ary = doc.find("ary");
    if (ary == doc.end() || !ary->is_array()) return "no \"ary\" array";

    std::vector<std::string> faults;
    size_t faultCount = 0;
    auto fault = [&](std::string message) {
        if (faultCount++ < MAX_REPORTED_FAULTS) faults.push_back(std::move(message));
    };
    Table table;
    std::map<std::string, size_t> firstIndex;
    for (size_t i = 0; i < ary->size(); ++i) {
        const nlohmann::json& item = (*ary)[i];
        if (!item.is_object()) {
            fault(EntryName(i) + " is not an object");
            continue;
        }
        LoadMasterDataLine line;
        bool whole = true;
        for (auto [field, dst] : {std::pair{"key", &line.key}, {"ja", &line.ja}, {"en", &line.en}}) {
            auto it = item.find(field);
            if (it == item.end() || !it->is_string()) {
                fault(EntryName(i) + " has no text \"" + field + "\"");
                whole = false;
                continue;
            }
            *dst = it->get<std::string>();
        }
        if (!whole) continue;
        if (line.key.empty()) {
            fault(EntryName(i) + " has an empty key");
            continue;
        }
        auto [first, isNew] = firstIndex.emplace(line.key, i);
        if (!isNew) {
            fault("the key \"" + line.key + "\" appears twice (" + EntryName(first->second) + " and " +
                  EntryName(i) + ")");
            continue;
        }
        const std::string key = line.key;
        table.emplace(key, std::move(line));
    }
    if (faultCount == 0) {
        out = std::move(table);
        return "";
    }
    std::string message;
    for (const std::string& f : faults) message += (message.empty() ? "" : "; ") + f;
    if (faultCount > faults.size()) message += "; and " + std::to_string(faultCount - faults.size()) + " more";
    return message;
}
