// Looks of the title and menu screens: the two logos, the stage tiles of the menu grid, the tab
// buttons and the round sub-menu buttons. Interface looks, in reference units.
#pragma once

#include "looks/LookBook.h"

class TitleLooks {
public:
    // Logos, coloured: the letters of the name on piece-like tiles. English 960 × 240; Japanese
    // 960 × 340 (katakana tiles with the Latin name under them).
    static constexpr const char* TITLE_LOGO_EN = "title_logo_en";
    static constexpr const char* TITLE_LOGO_JA = "title_logo_ja";

    // Stage tiles of the menu grid, 200 × 200: open (cream) and locked (grey, drawn over the open one).
    static constexpr const char* MENU_STAGE_TILE = "menu_stage_tile";
    static constexpr const char* MENU_STAGE_TILE_LOCK = "menu_stage_tile_lock";
    // Tab buttons (main menu and world tabs), 320 × 140, nine-slice: on (yellow) and off (cream).
    static constexpr const char* MENU_TAB_ON = "menu_tab_on";
    static constexpr const char* MENU_TAB_OFF = "menu_tab_off";
    // Whole round buttons, 150 × 150: cream base with a dark brown icon.
    static constexpr const char* MENU_SETTING = "menu_setting";
    static constexpr const char* MENU_HELP = "menu_help";
    static constexpr const char* MENU_RANKING = "menu_ranking";
    static constexpr const char* MENU_SHARE = "menu_share";
    // The header plaque, 600 × 130, nine-slice: brown with a cream rim.
    static constexpr const char* MENU_HEADER = "menu_header";

    static void Draw(LookBook& book);
};
