// Help keys by stage and by group.
#include "texts/HelpManager.h"

// Maps stage levels and groups to help page keys. Group keys come from the session's help table,
// whereas tutorial keys are fixed here. HelpMaster::Parse accepts only the nonzero groups listed
// in AllGroups, so a new GROUP must be added there too.
const std::vector<HelpManager::GROUP>& HelpManager::AllGroups() {
    static const std::vector<GROUP> groups = {GROUP::MAIN,      GROUP::BASE,          GROUP::WORLD,    GROUP::EDIT,
                                              GROUP::PLAY_MENU, GROUP::EDIT_TUTORIAL, GROUP::EDIT_MENU};
    return groups;
}

// Keys do not follow level order: level 7 gives "5", level 50 gives "4".
std::string HelpManager::GetTutorialHelpKey(int stageLevel) const {
    switch (stageLevel) {
        case 1: return "1";
        case 2: return "2";
        case 3: return "3";
        case 7: return "5";
        case 12: return "6";
        case 20: return "7";
        case 30: return "8";
        case 40: return "10";
        case 50: return "4";  // the first stage whose clear needs a number to saturate to ∞
        default: return "";
    }
}

std::vector<std::string> HelpManager::GetGroupHelpKeyList(GROUP group) const {
    std::vector<std::string> keys;
    for (const HelpMaster::LoadMasterDataLine& line : _master.Data().Lines()) {
        if (line.group == static_cast<int32_t>(group)) keys.push_back(line.key);
    }
    return keys;
}
