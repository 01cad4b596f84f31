// SDL events into the engine's input: game keys, text-field typing, the pointer and the wheel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/SdlInput.h"

namespace {

using engine::EditKey;
using engine::InputState;
using engine::Key;
using platform::ApplyEvent;

// Feeds hand-made SDL events through ApplyEvent into an InputState and checks the keys, text,
// pointer and wheel that come out. One InputState stands for one frame until BeginFrame starts the
// next, and its textInputActive flag decides whether keys play the game or edit a field. The last
// two tests ask WaitsForNextFrame whether an event may still join a frame that has already taken
// others; they share WaitCase tables run by ExpectWaits.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The enum values serve directly as bit masks, so they can be combined with | and compared with
// keysDown and keysUp; the EditKey overload does the same for editKeysDown.
uint32_t Bit(Key k) { return static_cast<uint32_t>(k); }
uint32_t Bit(EditKey k) { return static_cast<uint32_t>(k); }

// Whether an event waits for the next frame, after the events this frame has applied already.
struct WaitCase {
    // Shown in the trace of a failing case, as the table rows have no other name.
    const char* what;
    std::vector<SDL_Event> before;
    // Only asked about, not applied, so the answer depends on the events in before alone.
    SDL_Event next;
    bool waits;
};

// Taking the array by reference lets the compiler work out N, so a table can grow without a count
// to keep in step.
template <size_t N>
void ExpectWaits(const WaitCase (&cases)[N], bool textInputActive) {
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state for each case keeps one row's presses out of the next. The typing flag is
        // set before any event because it decides where keys go.
        InputState in;
        in.textInputActive = textInputActive;
        for (const SDL_Event& e : c.before) ApplyEvent(e, in, {});
        EXPECT_EQ(platform::WaitsForNextFrame(c.next, in, {}), c.waits);
    }
}

TEST(SdlInputTest, KeysMapToGameKeys) {
    struct Case {
        SDL_Keycode code;
        uint32_t key;
        Uint16 mod = KMOD_NONE;
        uint32_t released = 0;  // when the release lets go of other keys than the press gave
    };
    const uint32_t bothTabs = Bit(Key::TAB) | Bit(Key::TAB_BACK);
    const Case cases[] = {
        {SDLK_ESCAPE, Bit(Key::ESCAPE)},
        {SDLK_AC_BACK, Bit(Key::ESCAPE)},
        {SDLK_LEFT, Bit(Key::LEFT)},
        {SDLK_UP, Bit(Key::UP)},
        {SDLK_RIGHT, Bit(Key::RIGHT)},
        {SDLK_DOWN, Bit(Key::DOWN)},
        {SDLK_SPACE, Bit(Key::SPACE)},
        {SDLK_r, Bit(Key::RETRY)},
        {SDLK_z, Bit(Key::UNDO)},
        {SDLK_BACKSPACE, Bit(Key::UNDO)},
        {SDLK_RETURN, Bit(Key::RETURN)},
        {SDLK_KP_ENTER, Bit(Key::RETURN)},
        // Tab's release lets go of both, as Shift may have changed while it was held.
        {SDLK_TAB, Bit(Key::TAB), KMOD_NONE, bothTabs},
        {SDLK_TAB, Bit(Key::TAB_BACK), KMOD_LSHIFT, bothTabs},
        {SDLK_q, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        InputState in;
        ApplyEvent(KeyEvent(SDL_KEYDOWN, c.code, 0, c.mod), in, {});
        EXPECT_EQ(in.keysDown, c.key);
        ApplyEvent(KeyEvent(SDL_KEYUP, c.code, 0, c.mod), in, {});
        // Zero in released means the release gives the same bits as the press. Plain Tab presses
        // TAB alone but must release TAB | TAB_BACK, while Q has no key and expects 0 both times.
        EXPECT_EQ(in.keysUp, c.released ? c.released : c.key);
    }
    InputState in;
    ApplyEvent(KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), in, {});  // auto-repeat is not a new press
    EXPECT_EQ(in.keysDown, 0u);
}

TEST(SdlInputTest, WhileTypingKeysEditTheFieldInstead) {
    InputState in;
    in.textInputActive = true;
    // While typing, R must not restart the stage; it sets no editing bit either, since letters
    // arrive as SDL_TEXTINPUT.
    ApplyEvent(KeyEvent(SDL_KEYDOWN, SDLK_r), in, {});
    ApplyEvent(KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1), in, {});  // held: repeats count
    ApplyEvent(KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE), in, {});
    ApplyEvent(KeyEvent(SDL_KEYDOWN, SDLK_v, 0, KMOD_LCTRL), in, {});
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The copy is bounded by the event's fixed array and always terminated. The second letter
    // takes two bytes in UTF-8, so this also checks that multi-byte text arrives whole.
    SDL_strlcpy(text.text.text, "rä", sizeof(text.text.text));
    ApplyEvent(text, in, {});
    EXPECT_EQ(in.keysDown, 0u);
    EXPECT_EQ(in.editKeysDown, Bit(EditKey::BACKSPACE) | Bit(EditKey::ESCAPE) | Bit(EditKey::PASTE));
    EXPECT_EQ(in.text, "rä");

    // Empties the text of the last frame; otherwise the old letters would still be there and the
    // check below could not show that the stray event was ignored.
    in.BeginFrame();
    in.textInputActive = false;
    ApplyEvent(text, in, {});
    EXPECT_EQ(in.text, "");  // stray text after the field closed
}

TEST(SdlInputTest, MouseIsThePointerInDrawingPixels) {
    InputState in;
    // Two drawing pixels per window unit on both axes, so the press at (100, 50) must land at
    // (200, 100).
    const platform::PointerScale hiDpi{2.0f, 2.0f, {}};
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 50;
    ApplyEvent(down, in, hiDpi);
    EXPECT_TRUE(in.pointerPressed);
    EXPECT_TRUE(in.pointerHeld);
    EXPECT_EQ(in.pointer, (engine::Vec2{200, 100}));

    SDL_Event right = down;
    right.button.button = SDL_BUTTON_RIGHT;
    // Clears the left button's press, so a pointerPressed seen afterwards could only come from the
    // right button.
    in.BeginFrame();
    ApplyEvent(right, in, hiDpi);
    EXPECT_FALSE(in.pointerPressed);

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 60;
    ApplyEvent(move, in, hiDpi);
    // Copied from the press, so it needs only a new type; the release must both set
    // pointerReleased and end pointerHeld.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    ApplyEvent(up, in, hiDpi);
    EXPECT_TRUE(in.pointerReleased);
    EXPECT_FALSE(in.pointerHeld);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ApplyEvent(wheel, in, hiDpi);
    // The wheel is not scaled like the pointer: -2 stays -2 although the scale is 2.
    EXPECT_FLOAT_EQ(in.wheel.y, -2.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Quitting is reported through the return value, not through the input state.
    EXPECT_EQ(ApplyEvent(quit, in, hiDpi), platform::EventResult::QUIT);
}

TEST(SdlInputTest, ASecondPressOrAMoveAfterAnEdgeWaitsForTheNextFrame) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    // The press was at x 10 and this release is at x 30. The state holds one pointer position, so
    // taking both in one frame would move the press to where the button was let go.
    SDL_Event upElsewhere = up;
    upElsewhere.button.x = 30;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    SDL_Event space = KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
    SDL_Event spaceUp = KeyEvent(SDL_KEYUP, SDLK_SPACE);
    SDL_Event left = KeyEvent(SDL_KEYDOWN, SDLK_LEFT);
    // A frame holds one bit per key, so a second Space press would vanish into the first and has
    // to wait, while Left has a bit of its own and can join.
    const WaitCase cases[] = {
        {"a press and its release share the frame", {down}, up, false},
        {"a release away from the press", {down}, upElsewhere, true},
        {"a move after the press", {down}, move, true},
        {"a move after the release", {down, up}, move, true},
        {"a second press", {down, up}, down, true},
        {"a move before any edge", {}, move, false},
        {"a key and its release", {space}, spaceUp, false},
        {"the key again", {space, spaceUp}, space, true},
        {"another key", {space, spaceUp}, left, false},
    };
    ExpectWaits(cases, false);
}

// While typing, a frame takes its text and then one editing key: a field applies text before
// keys and a key is one bit, so anything later waits and typing keeps its order and its count.
TEST(SdlInputTest, TypingKeepsItsOrderAndCountAcrossFrames) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "a");
    const SDL_Event backspace = KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE);
    const SDL_Event backspaceUp = KeyEvent(SDL_KEYUP, SDLK_BACKSPACE);
    const SDL_Event left = KeyEvent(SDL_KEYDOWN, SDLK_LEFT);
    const SDL_Event letter = KeyEvent(SDL_KEYDOWN, SDLK_b);
    // The letter b may join after Backspace because it sets no editing bit, and a lone Backspace
    // release does not hold up the press that follows it.
    const WaitCase cases[] = {
        {"text after text", {text}, text, false},
        {"a key after text", {text}, backspace, false},
        {"text after a key", {backspace}, text, true},
        {"the key again (a repeat or a second press)", {backspace, backspaceUp}, backspace, true},
        {"another editing key", {backspace}, left, true},
        {"a key that only types", {backspace}, letter, false},
        {"a key after a release of the last", {backspaceUp}, backspace, false},
    };
    ExpectWaits(cases, true);
}

}  // namespace
