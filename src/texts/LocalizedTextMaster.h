// The text table: one English and one Japanese text per key, read from a resource on first use.
// Each session's LocalizedManager holds one; nothing of it is process-wide.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "texts/MasterResource.h"

class LocalizedTextMaster {
public:
    struct LoadMasterDataLine {
        std::string key;
        std::string ja;
        std::string en;
    };
    struct LoadMasterData {
        std::vector<LoadMasterDataLine> ary;
    };
    using Table = std::map<std::string, LoadMasterDataLine>;

    LocalizedTextMaster();

    // The table, loaded from "Masters/localized_text_master" on first use; empty when the
    // resource is faulty (see LoadError).
    const Table& Data() const { return _table.Data(); }
    // Reads the table from the resource, replacing the one in use. Returns "" when it is whole,
    // otherwise the fault with the file name; a faulty table is not used at all.
    std::string Load() { return _table.Load(); }
    // For start-up: loads the table unless it was loaded already and returns its fault ("" when
    // whole). The game must not start with a fault.
    std::string CheckLoaded() const { return _table.CheckLoaded(); }
    // The fault of the last load; "" when it was whole or nothing was loaded yet.
    const std::string& LoadError() const { return _table.LoadError(); }
    // Builds a table from a JSON text. Returns "" or every fault found (entries named by their
    // index in "ary"); `out` is left empty on any fault.
    static std::string Parse(std::string_view jsonText, Table& out);

private:
    static constexpr const char* _FILE_NAME = "localized_text_master";

    master_resource::LoadedTable<Table> _table;
};
