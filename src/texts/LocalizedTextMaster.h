// The text table: one English and one Japanese text per key, read once from a resource.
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

    static constexpr const char* _FILE_NAME = "localized_text_master";

    // The table, loaded from "Masters/localized_text_master" on first use; empty when the
    // resource is faulty (see LoadError).
    static const Table& Data();
    // Reads the table from the resource, replacing the one in use. Returns "" when it is whole,
    // otherwise the fault with the file name; a faulty table is not used at all.
    static std::string Load();
    // For start-up: loads the table unless it was loaded already and returns its fault ("" when
    // whole). The game must not start with a fault.
    static std::string CheckLoaded();
    // The fault of the last load; "" when it was whole or nothing was loaded yet.
    static const std::string& LoadError();
    // Builds a table from a JSON text. Returns "" or every fault found (entries named by their
    // index in "ary"); `out` is left empty on any fault.
    static std::string Parse(std::string_view jsonText, Table& out);

private:
    static master_resource::LoadedTable<Table>& _STATE();
};
