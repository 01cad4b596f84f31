// The help page table: each help key's group, page number, picture and text, read from a resource
// on first use. Each session's HelpManager holds one; nothing of it is process-wide.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "texts/MasterResource.h"

class HelpMaster {
public:
    struct LoadMasterDataLine {
        std::string key;
        int32_t group = 0;  // a HelpManager::GROUP value; 0: a page shown only by its key
        int32_t page = 0;   // 1-based position within the group
        int32_t image = 0;  // picture number, "Sprites/Help/help_" + three digits; 0: no picture
        std::string text_key;
    };
    struct LoadMasterData {
        std::vector<LoadMasterDataLine> ary;
    };
    // The lines in the resource's order, found by key. Keys are unique.
    class Table {
    public:
        const LoadMasterDataLine* Find(const std::string& key) const;
        const std::vector<LoadMasterDataLine>& Lines() const { return _lines; }
        size_t size() const { return _lines.size(); }
        bool empty() const { return _lines.empty(); }
        void clear();
        void Add(LoadMasterDataLine line);

    private:
        std::vector<LoadMasterDataLine> _lines;
        std::map<std::string, size_t> _index;
    };

    // Picture numbers are written with three digits.
    static constexpr int32_t MAX_IMAGE = 999;

    HelpMaster();

    // The table, loaded from "Masters/help_master" on first use; empty when the resource is faulty.
    const Table& Data() const { return _table.Data(); }
    // Reads the table from the resource, replacing the one in use. Returns "" when it is whole,
    // otherwise the fault with the file name; a faulty table is not used at all.
    std::string Load() { return _table.Load(); }
    // For start-up: loads the table unless it was loaded already and returns its fault ("" when whole).
    std::string CheckLoaded() const { return _table.CheckLoaded(); }
    const std::string& LoadError() const { return _table.LoadError(); }
    // Builds a table from a JSON text. Returns "" or the faults found (entries named by their index
    // in "ary"); `out` is left empty on any fault. Besides the fields' types it checks that keys are
    // unique and that the pages of each group are numbered 1 to its page count, once each, because
    // the pager places a page by its number.
    static std::string Parse(std::string_view jsonText, Table& out);

private:
    static constexpr const char* _FILE_NAME = "help_master";
    master_resource::LoadedTable<Table> _table;
};
