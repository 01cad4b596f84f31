// The built-in stage list: one layout string per level, kept as a resource file we own.
#pragma once

#include <vector>

#include "core/rules/BuiltinStageList.h"

namespace BuiltinStages {

inline constexpr const char* RESOURCE_NAME = "Stages/main_stages";

// The stages of the resource, in file order (BuiltinStageList::Parse); empty when it is missing.
std::vector<BuiltinStageList::Stage> Load();

}  // namespace BuiltinStages
