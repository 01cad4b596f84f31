// vantile-tool stages generate: random layouts from a recipe, kept when the solver likes them.
#pragma once

#include "CommandRegistry.h"

namespace tool {

int RunStageGenerate(const Args& args);

}  // namespace tool
