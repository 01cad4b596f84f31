// Labelled lines of a slot's code and names.
#include "editor/StageInfoText.h"

#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"

namespace Proc {

// Builds the lines through one lambda that looks up the label, adds the value and closes each line
// with a break, the last one included, so text appended later starts on a new line.
std::string GetStageInfo(const LocalizedManager& texts, const SaveManager::SlotData& sd,
                         const std::string& playerName) {
    auto line = [&](const char* key, const std::string& value) {
        return "<size=87.25%>" + texts.GetText(key) + ": " + value + "</size>\n";
    };
    return line("edit_upload_002", sd.code) + line("edit_upload_003", sd.stageName) +
           line("edit_upload_004", ConvertEditorName(sd.editorName, playerName));
}

}  // namespace Proc
