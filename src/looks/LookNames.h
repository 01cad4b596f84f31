// The names of every look drawn at start-up (Looks::DrawAll), as the scene refers to them.
//
// World looks are measured in tiles (one tile = one world unit, 150 px at scale 1) and pivot at
// their centre. Interface looks are measured in reference interface units (the canvas is 1080
// units wide; 1 px per unit at scale 1) and pivot at their centre. White looks are meant to be
// tinted by the sprite or image colour; coloured looks are finished and drawn untinted.
#pragma once

struct LookNames {
    // --- Number pieces (world). A piece is a body with children placed on it:
    //     face at (0, 0.17), sign at (-0.29, 0.29), one digit at (0, -0.14), two digits at
    //     (-0.13, -0.14) and (0.13, -0.14), infinity at (0, -0.14), lock over the whole piece.
    // Bodies, 1 × 1: for numbers above zero, zero and below zero.
    static constexpr const char* PIECE_BODY_PLUS = "piece_body_plus";
    static constexpr const char* PIECE_BODY_ZERO = "piece_body_zero";
    static constexpr const char* PIECE_BODY_MINUS = "piece_body_minus";
    // The default look of the piece template (the same picture as PIECE_BODY_PLUS).
    static constexpr const char* NUMBER = "number";
    // Sign badges, 0.24 × 0.24.
    static constexpr const char* PIECE_SIGN_PLUS = "piece_sign_plus";
    static constexpr const char* PIECE_SIGN_ZERO = "piece_sign_zero";
    static constexpr const char* PIECE_SIGN_MINUS = "piece_sign_minus";
    // Digits 0..9, 0.3 × 0.42 each, index = digit.
    static constexpr const char* DIGITS[10] = {"digit_0", "digit_1", "digit_2", "digit_3", "digit_4",
                                               "digit_5", "digit_6", "digit_7", "digit_8", "digit_9"};
    // The infinity sign for magnitudes of 100 and more, 0.5 × 0.3.
    static constexpr const char* PIECE_INFINITY = "piece_infinity";
    // Lock overlay, 1 × 1: the piece bolted down at its corners.
    static constexpr const char* PIECE_LOCK = "piece_lock";
    // Faces (eyes), 0.56 × 0.3, in the order of the editor's characters (PELLOR, TAVI, ORRIN, DIB,
    // PELLIE, KESH): eye sprite index = character value − 1.
    static constexpr int FACE_COUNT = 6;
    static constexpr const char* FACES[FACE_COUNT] = {"face_pellor", "face_tavi",   "face_orrin",
                                                      "face_dib",    "face_pellie", "face_kesh"};

    // --- Board objects (world), 1 × 1.
    static constexpr const char* BLOCK = "block";
    static constexpr const char* BOLT = "bolt";       // the bolt trap (locks a piece)
    static constexpr const char* ZERO_TRAP = "zero";  // the zero trap
    static constexpr const char* SWITCH_OFF = "switch_off";
    static constexpr const char* SWITCH_ON = "switch_on";
    static constexpr const char* SWITCH_BLOCK = "switch_block";
    // The board's floor under traps and pieces, 5.5 × 8.5 centred on the board: a faint well of
    // 5 × 8 tiles in a rounded frame. Translucent and finished: it takes the backdrop's colour, so
    // it reads green in plus mode and orange in minus mode.
    static constexpr const char* BOARD_FLOOR = "board_floor";
    static constexpr float BOARD_FLOOR_W = 5.5f;
    static constexpr float BOARD_FLOOR_H = 8.5f;
    // The editor's selection corner, 0.3 × 0.3: an L bracket drawn as the top-right corner of a
    // box; the other three corners are the same look turned by 90°, 180° and 270°.
    static constexpr const char* SELECTED_CORNER = "selected_corner";

    // --- World effects and backdrop (white, tinted by code).
    static constexpr const char* STREAK = "streak";              // 1 × 1, scaled down by the streak
    static constexpr const char* BG_SQUARE = "bg_square";        // 1.5 × 1.5, drifting square
    static constexpr const char* BG_SIGN_PLUS = "bg_sign_plus";  // 1 × 1, sign column mark
    static constexpr const char* BG_SIGN_MINUS = "bg_sign_minus";

    // --- Result and clear screen effects (interface, white, tinted by code).
    static constexpr const char* RESULT_RING = "result_ring";          // 600 × 600
    static constexpr const char* PARTICLE_SQUARE = "particle_square";  // 80 × 80
    static constexpr const char* PARTICLE_SIGN = "particle_sign";      // 80 × 80

    // --- Play screen (interface).
    // Whole buttons, 150 × 150: round base with icon.
    static constexpr const char* PLAY_RETRY = "play_retry";
    static constexpr const char* PLAY_UNDO = "play_undo";
    static constexpr const char* PLAY_MENU = "play_menu";
    static constexpr const char* PLAY_STOP = "play_stop";
    // The icons alone, 96 × 96, dark brown, for buttons built from a background and an icon.
    static constexpr const char* ICON_RETRY = "icon_retry";
    static constexpr const char* ICON_UNDO = "icon_undo";
    static constexpr const char* ICON_MENU = "icon_menu";
    static constexpr const char* ICON_STOP = "icon_stop";
    // The plus/minus switch, all three centred on one point: base 220 × 220; bar 190 × 40, a lever
    // from the centre out to a knob near the base's rim on the right, drawn over the base and under
    // the sign, so −45° and 45° tip it down and up; sign 130 × 130, a plus that reads × at 45°.
    static constexpr const char* PLAY_SWITCH_BASE = "play_switch_base";
    static constexpr const char* PLAY_SWITCH_SIGN = "play_switch_sign";
    static constexpr const char* PLAY_SWITCH_BAR = "play_switch_bar";
    // Infinity images for step displays, 120 × 64: light (on the coloured backdrop) and dark (on panels).
    static constexpr const char* UI_INFINITY = "ui_infinity";
    static constexpr const char* UI_INFINITY_DARK = "ui_infinity_dark";

    // --- Interface frames (nine-slice borders set; stretch to any size at least twice the border:
    //     panel 70, inner well 40, buttons 50, bar 40, slider 18, focus ring 40).
    static constexpr const char* UI_PANEL = "ui_panel";                // 200 × 200 window frame
    static constexpr const char* UI_PANEL_INNER = "ui_panel_inner";    // 120 × 120 inset well for lists
    static constexpr const char* UI_BUTTON = "ui_button";              // 320 × 128, yellow (main action)
    static constexpr const char* UI_BUTTON_PINK = "ui_button_pink";    // 320 × 128 (cancel, warning)
    static constexpr const char* UI_BUTTON_BROWN = "ui_button_brown";  // 320 × 128 (secondary)
    static constexpr const char* UI_BUTTON_GRAY = "ui_button_gray";    // 320 × 128 (greyed out)
    static constexpr const char* UI_BUTTON_ROUND = "ui_button_round";  // 128 × 128 round icon button (no slicing)
    static constexpr const char* UI_BAR = "ui_bar";                    // 400 × 96 translucent score bar
    static constexpr const char* UI_WHITE = "ui_white";                // 8 × 8 plain white (panels, fades)
    // 120 × 120 outline (border 40) the keyboard's focus ring frames the focused button with.
    static constexpr const char* UI_FOCUS_RING = "ui_focus_ring";

    // --- Interface icons, 96 × 96.
    static constexpr const char* UI_LIKE = "ui_like";        // heart, white (tinted on/off)
    static constexpr const char* UI_MARK = "ui_mark";        // bookmark ribbon, white (tinted on/off)
    static constexpr const char* UI_STAR = "ui_star";        // best-step star, coloured
    static constexpr const char* UI_LOCK = "ui_lock";        // padlock, coloured
    static constexpr const char* UI_LOADING = "ui_loading";  // ring of dots, white, turns
    static constexpr const char* UI_ARROW_LEFT = "ui_arrow_left";
    static constexpr const char* UI_ARROW_RIGHT = "ui_arrow_right";
    static constexpr const char* UI_CLOSE = "ui_close";
    static constexpr const char* UI_CHECK = "ui_check";
    // The selection corner of chip buttons, 45 × 45, drawn like SELECTED_CORNER.
    static constexpr const char* UI_SELECTED_CORNER = "ui_selected_corner";

    // --- Settings controls.
    static constexpr const char* UI_TOGGLE_ON = "ui_toggle_on";        // 160 × 80
    static constexpr const char* UI_TOGGLE_OFF = "ui_toggle_off";      // 160 × 80
    static constexpr const char* UI_SLIDER_TRACK = "ui_slider_track";  // 400 × 36, nine-slice
    static constexpr const char* UI_SLIDER_FILL = "ui_slider_fill";    // 400 × 36, nine-slice
    static constexpr const char* UI_SLIDER_KNOB = "ui_slider_knob";    // 72 × 72

    // Every name above, once (Looks::DrawAll draws each of them).
    static constexpr const char* ALL[] = {PIECE_BODY_PLUS,
                                          PIECE_BODY_ZERO,
                                          PIECE_BODY_MINUS,
                                          NUMBER,
                                          PIECE_SIGN_PLUS,
                                          PIECE_SIGN_ZERO,
                                          PIECE_SIGN_MINUS,
                                          DIGITS[0],
                                          DIGITS[1],
                                          DIGITS[2],
                                          DIGITS[3],
                                          DIGITS[4],
                                          DIGITS[5],
                                          DIGITS[6],
                                          DIGITS[7],
                                          DIGITS[8],
                                          DIGITS[9],
                                          PIECE_INFINITY,
                                          PIECE_LOCK,
                                          FACES[0],
                                          FACES[1],
                                          FACES[2],
                                          FACES[3],
                                          FACES[4],
                                          FACES[5],
                                          BLOCK,
                                          BOLT,
                                          ZERO_TRAP,
                                          SWITCH_OFF,
                                          SWITCH_ON,
                                          SWITCH_BLOCK,
                                          BOARD_FLOOR,
                                          SELECTED_CORNER,
                                          STREAK,
                                          BG_SQUARE,
                                          BG_SIGN_PLUS,
                                          BG_SIGN_MINUS,
                                          RESULT_RING,
                                          PARTICLE_SQUARE,
                                          PARTICLE_SIGN,
                                          PLAY_RETRY,
                                          PLAY_UNDO,
                                          PLAY_MENU,
                                          PLAY_STOP,
                                          ICON_RETRY,
                                          ICON_UNDO,
                                          ICON_MENU,
                                          ICON_STOP,
                                          PLAY_SWITCH_BASE,
                                          PLAY_SWITCH_SIGN,
                                          PLAY_SWITCH_BAR,
                                          UI_INFINITY,
                                          UI_INFINITY_DARK,
                                          UI_PANEL,
                                          UI_PANEL_INNER,
                                          UI_BUTTON,
                                          UI_BUTTON_PINK,
                                          UI_BUTTON_BROWN,
                                          UI_BUTTON_GRAY,
                                          UI_BUTTON_ROUND,
                                          UI_BAR,
                                          UI_WHITE,
                                          UI_LIKE,
                                          UI_MARK,
                                          UI_STAR,
                                          UI_LOCK,
                                          UI_LOADING,
                                          UI_ARROW_LEFT,
                                          UI_ARROW_RIGHT,
                                          UI_CLOSE,
                                          UI_CHECK,
                                          UI_SELECTED_CORNER,
                                          UI_TOGGLE_ON,
                                          UI_TOGGLE_OFF,
                                          UI_SLIDER_TRACK,
                                          UI_SLIDER_FILL,
                                          UI_SLIDER_KNOB,
                                          UI_FOCUS_RING};
};
