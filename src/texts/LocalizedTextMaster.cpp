// Loading of the text table from its JSON resource.
#include "texts/LocalizedTextMaster.h"

#include <nlohmann/json.hpp>

#include "core/rules/Define.h"
#include "engine/Log.h"
#include "engine/Resources.h"

std::map<std::string, LocalizedTextMaster::LoadMasterDataLine>& LocalizedTextMaster::_DATA() {
    static std::map<std::string, LoadMasterDataLine> data;
    return data;
}

const std::map<std::string, LocalizedTextMaster::LoadMasterDataLine>& LocalizedTextMaster::Data() {
    static const bool loaded = [] {
        Reload();
        return true;
    }();
    (void)loaded;
    return _DATA();
}

std::string LocalizedTextMaster::Reload() {
    const std::string name = std::string(Define::RES_MASTERS) + _FILE_NAME;
    std::map<std::string, LoadMasterDataLine> data;
    std::string error;
    auto text = engine::Resources::LoadText(name);
    if (!text) {
        error = "resource " + name + " not found";
    } else {
        error = Parse(*text, data);
    }
    // A broken table is loud: every missing text would otherwise show as a silent blank.
    if (!error.empty()) engine::Log::Error("texts: " + error);
    _DATA() = std::move(data);
    return error;
}

std::string LocalizedTextMaster::Parse(std::string_view jsonText,
                                       std::map<std::string, LoadMasterDataLine>& out) {
    out.clear();
    nlohmann::json doc = nlohmann::json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "text table is not a JSON object";
    auto ary = doc.find("ary");
    if (ary == doc.end() || !ary->is_array()) return "text table has no \"ary\" array";
    std::string error;
    size_t index = 0;
    for (const nlohmann::json& item : *ary) {
        const size_t i = index++;
        auto member = [&](const char* field, std::string& dst) {
            auto it = item.is_object() ? item.find(field) : item.end();
            if (it == item.end() || !it->is_string()) return false;
            dst = it->get<std::string>();
            return true;
        };
        LoadMasterDataLine line;
        if (!member("key", line.key) || !member("ja", line.ja) || !member("en", line.en)) {
            if (error.empty()) error = "text table line " + std::to_string(i) + " lacks key, ja or en";
            continue;
        }
        const std::string key = line.key;
        if (!out.emplace(key, std::move(line)).second) {
            if (error.empty()) error = "text table repeats the key \"" + key + "\"; the first is kept";
        }
    }
    return error;
}
