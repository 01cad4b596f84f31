// The built-in stage list: one layout string per level, kept as a resource file we own.
#pragma once

#include <cstdint>
#include <vector>

#include "core/rules/BuiltinStageList.h"

namespace BuiltinStages {

inline constexpr const char* RESOURCE_NAME = "Stages/main_stages";

// The stages of the resource, in file order (BuiltinStageList::Parse); empty when it is missing.
std::vector<BuiltinStageList::Stage> Load();
// The fewest steps that clear a built-in stage (0 when unknown), read from the resource once.
int32_t Par(int level);
// The sum of every stage's par: the best total the leaderboard can see.
int32_t ParTotal();

}  // namespace BuiltinStages
