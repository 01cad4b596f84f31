// Built-in stage list.
#include "core/BuiltinStages.h"

#include <sstream>

#include "core/rules/Define.h"
#include "base/Log.h"
#include "engine/Resources.h"

namespace BuiltinStages {

std::vector<std::pair<int, std::string>> Parse(const std::string& text) {
    std::vector<std::pair<int, std::string>> stages;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0;
        std::string layout;
        if (!(fields >> level >> layout) || level < 1 || level > Define::STAGE_MAX_LEVEL) {
            base::Log::Warning("stage list line " + std::to_string(lineNumber) + " is malformed; skipped");
            continue;
        }
        stages.emplace_back(level, layout);
    }
    return stages;
}

std::vector<std::pair<int, std::string>> Load() {
    const auto text = engine::Resources::LoadText(RESOURCE_NAME);
    if (!text) {
        base::Log::Error(std::string("stage list resource ") + RESOURCE_NAME + " is missing");
        return {};
    }
    return Parse(*text);
}

}  // namespace BuiltinStages
