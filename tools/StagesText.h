// Plain-text views of a stage for the stage tools: a grid and a list of its mechanics.
#pragma once

#include <string>

#include "core/rules/StageDataModel.h"

namespace tool::StagesText {

// Rows from the top, cells separated by spaces: "." empty, a number (prefixed "L" when locked),
// "#" block ("#L" locked), "B" bolt, "W" switch block, "Z" zero trap; rows joined by "/".
std::string Grid(const StageDataModel& stage);
// Parses the grid form back; false when a token or the shape is wrong.
bool ParseGrid(const std::string& grid, StageDataModel* stage);
// The mechanics a layout shows: "neg", "zero", "lock", "block", "bolt", "trap0", "switch", "big".
std::string Mechanics(const StageDataModel& stage);

}  // namespace tool::StagesText
