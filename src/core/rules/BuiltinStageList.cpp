// Parsing of the built-in stage list.
#include "core/rules/BuiltinStageList.h"

#include <sstream>

#include "base/Log.h"
#include "core/rules/Define.h"

namespace BuiltinStageList {

// Reads the stage list line by line into Stage values, splitting each line on white space. A bad
// level or a missing layout drops that line alone, and the layout text is passed on unchecked.
std::vector<Stage> Parse(const std::string& text) {
    std::vector<Stage> stages;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Stage stage;
        if (!(fields >> stage.level >> stage.layout) || stage.level < 1 || stage.level > Define::STAGE_MAX_LEVEL) {
            base::Log::Warning("stage list line " + std::to_string(lineNumber) + " is malformed; skipped");
            continue;
        }
        std::string par;
        if (fields >> par) {
            // stoi throws on text without a leading number and on overflow; both end as 0, the
            // value for no par.
            try {
                stage.par = std::stoi(par);
            } catch (const std::exception&) {
                stage.par = 0;
            }
            if (stage.par < 0) stage.par = 0;
        }
        stages.push_back(std::move(stage));
    }
    return stages;
}

}  // namespace BuiltinStageList
