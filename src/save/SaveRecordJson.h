// JSON texts of the save records: one object per record, members in field order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/SaveManager.h"

class SaveRecordJson {
public:
    static std::string ToJson(const SaveManager::SlotData& sd);
    static std::string ToJson(const SaveManager::WorldPlayData& wpd);
    static std::string ToJson(const StageDataModel::MapData& md);

    // Nothing when the text is not a JSON object or a member has the wrong type; absent members
    // keep their initial values. `error` says why.
    static std::optional<SaveManager::SlotData> ParseSlotData(std::string_view text, std::string* error);
    static std::optional<SaveManager::WorldPlayData> ParseWorldPlayData(std::string_view text, std::string* error);
    static std::optional<StageDataModel::MapData> ParseMapData(std::string_view text, std::string* error);
};
