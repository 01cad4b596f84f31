// The stage information of an edit slot as the upload shows it.
#pragma once

#include <string>

#include "save/SaveManager.h"

class LocalizedManager;

namespace Proc {

// Three rich-text lines: code, stage name and editor name with their labels; an unusable editor
// name shows as `playerName`.
std::string GetStageInfo(const LocalizedManager& texts, const SaveManager::SlotData& sd, const std::string& playerName);

}  // namespace Proc
