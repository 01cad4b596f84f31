// Which help pages belong where: the tutorial page of a stage, the unlock notices, and the pages
// of each help group (read from the help table).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "texts/HelpMaster.h"

class HelpManager {
public:
    enum class GROUP : int32_t {
        MAIN = 1,           // help button of a menu page
        BASE = 2,           // mini help of the stage page
        WORLD = 3,          // mini help of the world page
        EDIT = 4,           // mini help of the edit page
        PLAY_MENU = 5,      // help in the in-play menu while playing
        EDIT_TUTORIAL = 6,  // the first entry into the editor
        EDIT_MENU = 7,      // help in the in-play menu in its edit mode
    };
    static const std::vector<GROUP>& AllGroups();

    // The stage's tutorial page; "" for a stage without one.
    std::string GetTutorialHelpKey(int stageLevel) const;
    std::string GetUnlockWorldHelpKey() const { return "9"; }
    std::string GetUnlockEditHelpKey() const { return "11"; }
    // The keys of the group's lines, in the table's order.
    std::vector<std::string> GetGroupHelpKeyList(GROUP group) const;

    // This session's help table.
    HelpMaster& Master() { return _master; }
    const HelpMaster& Master() const { return _master; }

private:
    HelpMaster _master;
};
