// Loading of the text table from its JSON resource.
#include "texts/LocalizedTextMaster.h"

#include <nlohmann/json.hpp>

#include "texts/MasterResource.h"

using master_resource::EntryName;

// Turns the JSON text resource into a map from each key to its Japanese and English texts. The
// table member is handed Parse as a function pointer and has it run when Data() or CheckLoaded()
// first needs the table, and again on Load(). A failed load counts as loaded too, so only Load()
// reads the resource again.
LocalizedTextMaster::LocalizedTextMaster() : _table("text table", _FILE_NAME, &LocalizedTextMaster::Parse) {}

std::string LocalizedTextMaster::Parse(std::string_view jsonText, Table& out) {
    out.clear();
    nlohmann::json entries;
    if (std::string fault = master_resource::ReadArray(jsonText, entries); !fault.empty()) return fault;
    const nlohmann::json* ary = &entries;

    master_resource::FaultList faults;
    auto fault = [&](std::string message) { faults.Add(std::move(message)); };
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
        // All three fields are checked before the entry is dropped, so one pass reports each field
        // that is missing or not a string.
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
        // emplace keeps the first index: a key at 2, 5 and 7 is reported as ary[2] with ary[5],
        // then ary[2] with ary[7].
        auto [first, isNew] = firstIndex.emplace(line.key, i);
        if (!isNew) {
            fault("the key \"" + line.key + "\" appears twice (" + EntryName(first->second) + " and " + EntryName(i) +
                  ")");
            continue;
        }
        // The key is copied first because line, which also holds it, is moved into the table.
        const std::string key = line.key;
        table.emplace(key, std::move(line));
    }
    if (!faults.Empty()) return faults.Text();
    out = std::move(table);
    return "";
}
