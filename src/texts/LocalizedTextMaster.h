// The text table: one English and one Japanese text per key, read once from a resource.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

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

    static constexpr const char* _FILE_NAME = "localized_text_master";

    // The table, loaded from "Masters/localized_text_master" on first use.
    static const std::map<std::string, LoadMasterDataLine>& Data();
    // Reads the table again from the resource; returns the fault, empty when the table is whole.
    static std::string Reload();
    // Builds a table from a JSON text; a fault leaves `out` empty or without the faulty lines.
    static std::string Parse(std::string_view jsonText, std::map<std::string, LoadMasterDataLine>& out);

private:
    static std::map<std::string, LoadMasterDataLine>& _DATA();
};
