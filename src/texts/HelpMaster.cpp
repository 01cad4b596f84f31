// Loading of the help page table from its JSON resource.
#include "texts/HelpMaster.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "texts/HelpManager.h"
#include "texts/MasterResource.h"

using master_resource::EntryName;

namespace {

// Turns the help resource's JSON text into a table of lines that can be found by key. The
// constructor hands Parse to the LoadedTable member, through which the table is loaded. Parse
// checks entries one by one, gathers faults in a list and fills a local table, which reaches the
// caller only if the list stays empty. Group numbers are checked against HelpManager::AllGroups,
// with 0 also allowed for pages outside the groups.
bool IsGroupValue(int32_t group) {
    if (group == 0) return true;
    for (HelpManager::GROUP g : HelpManager::AllGroups()) {
        if (static_cast<int32_t>(g) == group) return true;
    }
    return false;
}

}  // namespace

const HelpMaster::LoadMasterDataLine* HelpMaster::Table::Find(const std::string& key) const {
    // The index holds positions, which stay valid when _lines grows; the returned pointer does
    // not, so it must not be kept across Add or clear.
    auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_lines[it->second];
}

void HelpMaster::Table::clear() {
    _lines.clear();
    _index.clear();
}

void HelpMaster::Table::Add(LoadMasterDataLine line) {
    // The first line with a key wins; a later one is dropped silently, so Parse reports duplicates
    // before it gets here.
    if (_index.count(line.key)) return;
    // The size before the push is the new line's position, and the key must be copied before the
    // line is moved.
    _index.emplace(line.key, _lines.size());
    _lines.push_back(std::move(line));
}

HelpMaster::HelpMaster() : _table("help table", _FILE_NAME, &HelpMaster::Parse) {}

std::string HelpMaster::Parse(std::string_view jsonText, Table& out) {
    // Cleared first, so each return with a fault leaves the caller an empty table.
    out.clear();
    nlohmann::json entries;
    if (std::string fault = master_resource::ReadArray(jsonText, entries); !fault.empty()) return fault;
    const nlohmann::json* ary = &entries;

    master_resource::FaultList faults;
    auto fault = [&](std::string message) { faults.Add(std::move(message)); };
    Table table;
    std::map<std::string, size_t> firstIndex;
    std::map<int32_t, std::map<int32_t, size_t>> pagesByGroup;  // group -> page -> entry index
    for (size_t i = 0; i < ary->size(); ++i) {
        const nlohmann::json& item = (*ary)[i];
        if (!item.is_object()) {
            fault(EntryName(i) + " is not an object");
            continue;
        }
        LoadMasterDataLine line;
        // Cleared by a bad field without leaving the entry, so the faults of its other fields are
        // reported too.
        bool whole = true;
        for (auto [field, dst] : {std::pair{"key", &line.key}, {"text_key", &line.text_key}}) {
            auto it = item.find(field);
            if (it == item.end() || !it->is_string()) {
                fault(EntryName(i) + " has no text \"" + field + "\"");
                whole = false;
                continue;
            }
            *dst = it->get<std::string>();
        }
        for (auto [field, dst] : {std::pair{"group", &line.group}, {"page", &line.page}, {"image", &line.image}}) {
            auto it = item.find(field);
            if (it == item.end() || !it->is_number_integer()) {
                fault(EntryName(i) + " has no whole number \"" + field + "\"");
                whole = false;
                continue;
            }
            // Read wide and checked before narrowing: 4294967297 cast straight to int32_t would
            // become 1 and look valid.
            const int64_t value = it->get<int64_t>();
            if (value < INT32_MIN || value > INT32_MAX) {
                fault(EntryName(i) + " has \"" + field + "\" out of range");
                whole = false;
                continue;
            }
            *dst = static_cast<int32_t>(value);
        }
        // A missing field still holds its default, so going on would add misleading faults such as
        // page 0.
        if (!whole) continue;
        if (line.key.empty()) {
            fault(EntryName(i) + " has an empty key");
            continue;
        }
        if (line.text_key.empty()) {
            fault(EntryName(i) + " has an empty text_key");
            continue;
        }
        if (!IsGroupValue(line.group)) {
            fault(EntryName(i) + " has the unknown group " + std::to_string(line.group));
            continue;
        }
        if (line.page < 1) {
            fault(EntryName(i) + " has the page " + std::to_string(line.page) + " (pages count from 1)");
            continue;
        }
        if (line.image < 0 || line.image > MAX_IMAGE) {
            fault(EntryName(i) + " has the image " + std::to_string(line.image) + " (0 to " +
                  std::to_string(MAX_IMAGE) + ")");
            continue;
        }
        // Keeps the index of the key's first entry, so the message can name both.
        auto [first, isNew] = firstIndex.emplace(line.key, i);
        if (!isNew) {
            fault("the key \"" + line.key + "\" appears twice (" + EntryName(first->second) + " and " + EntryName(i) +
                  ")");
            continue;
        }
        // Pages of group 0 are not paged through as a group, so their numbers may repeat or leave
        // gaps.
        if (line.group != 0) {
            auto [samePage, isNewPage] = pagesByGroup[line.group].emplace(line.page, i);
            if (!isNewPage) {
                fault("group " + std::to_string(line.group) + " has page " + std::to_string(line.page) + " twice (" +
                      EntryName(samePage->second) + " and " + EntryName(i) + ")");
                continue;
            }
        }
        table.Add(std::move(line));
    }
    // Entries skipped above are not counted, so one faulty entry in the middle of a group can
    // bring a gap fault as well.
    for (const auto& [group, pages] : pagesByGroup) {
        // Pages are unique and count from 1, so they run without a gap exactly when the last is the count.
        const int32_t last = pages.rbegin()->first;
        // The map is sorted, so its last key is the highest page: pages 1, 2 and 4 give a count of
        // 3 against 4, a fault. The order of the entries in the resource does not matter.
        if (last != static_cast<int32_t>(pages.size())) {
            fault("group " + std::to_string(group) + " has " + std::to_string(pages.size()) +
                  " pages but numbers one " + std::to_string(last) + " (pages must run from 1 without a gap)");
        }
    }
    if (!faults.Empty()) return faults.Text();
    out = std::move(table);
    return "";
}
