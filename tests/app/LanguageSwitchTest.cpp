// The language chosen in the settings: every text on screen follows at once, and the next start
// comes up in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "core/BuiltinStages.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "texts/LocalizedTextMaster.h"
#include "texts/TextFormat.h"
#include "ui/windows/LanguageWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using WINDOW = WindowCanvasModel::WINDOW;

// The fixture brings a session to the menu, collects what is on screen by walking the scene's live
// objects, and builds a lookup of English texts that must not appear once Japanese is chosen. Both
// tests compare these snapshots, so a text counts only if its object is active when the snapshot
// is taken.
class LanguageSwitchTest : public GameTest {
protected:
    // Also serves as the "next start": called again after the old session is gone, it builds a new
    // one from Options() and goes through the title tap once more.
    void Start() {
        game = std::make_unique<GameSession>(Options());
        Wait(1.0f);
        TapScreen();
        Wait(1.0f);
        ASSERT_EQ(Ctx().controllers.Main()->Phase(), MainController::PHASE::MENU);
    }
    UiController& Ui() { return *Ctx().controllers.Ui(); }
    // Every text the player can see now, by object path.
    std::map<std::string, std::string> VisibleTexts() {
        std::map<std::string, std::string> out;
        // A depth-first walk with its own stack of unowned pointers, valid because no frame runs
        // during it. The visiting order does not matter, since the map sorts by path.
        std::vector<engine::GameObject*> stack{&game->scene().Root()};
        while (!stack.empty()) {
            engine::GameObject* object = stack.back();
            stack.pop_back();
            // Skipped before its children are pushed, so an inactive object hides its whole
            // subtree, even children that are themselves active.
            if (!object->activeSelf()) continue;
            const auto* text = object->GetComponent<engine::Text>();
            if (text && text->IsActiveAndEnabled() && !text->text.empty()) out[object->Path()] = text->text;
            for (const auto& child : object->children()) stack.push_back(child.get());
        }
        return out;
    }
    // The English texts of the table that read differently in Japanese, as lookups give them.
    static std::map<std::string, std::string> EnglishOnly() {
        std::map<std::string, std::string> out;
        const LocalizedTextMaster table;
        for (const auto& [key, line] : table.Data()) {
            // A line that reads the same in both languages is correct in Japanese too and would be
            // reported as a leftover.
            if (line.en == line.ja) continue;
            std::string shown;
            // Spaces become the UTF-8 no-break space, so "A B" is stored with C2 A0 between the
            // letters. The plain form is added as well, so a text matches whichever way it reached
            // the screen.
            for (char c : line.en) shown += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
            out[shown] = key;
            out[line.en] = key;
        }
        return out;
    }
};

TEST_F(LanguageSwitchTest, EveryVisibleTextFollowsAtOnceAndTheNextStartKeepsIt) {
    Start();
    Ctx().windows.Show(WINDOW::SETTING);
    Wait(0.3f);
    Ctx().windows.Show(WINDOW::LANGUAGE);
    Wait(0.3f);
    const std::map<std::string, std::string> english = EnglishOnly();
    size_t englishBefore = 0;
    // Each text adds 0 or 1. Without this floor of 11 matches, a lookup that never matched would
    // let the loops below pass with nothing checked.
    for (const auto& [path, text] : VisibleTexts()) englishBefore += english.count(text);
    ASSERT_GT(englishBefore, 10u) << "the menu, the settings and the language window show English texts";

    // No Wait follows the tap: the texts are read straight away, which is what tests "at once".
    TapPath("WindowCanvas/LanguageWindow/WindowArea/Japanese");
    for (const auto& [path, text] : VisibleTexts()) {
        const auto it = english.find(text);
        EXPECT_EQ(it, english.end()) << path << " still shows " << text << " ("
                                     << (it == english.end() ? "" : it->second) << ")";
    }

    // Start() alone would construct the new session before its assignment destroyed the old one,
    // so the two would overlap.
    game.reset();
    Start();
    const std::map<std::string, std::string> texts = VisibleTexts();
    // Both sides follow the current language, so this line would hold in English too; the code
    // check below is what pins it to Japanese.
    EXPECT_EQ(texts.at("MenuCanvas/Content/Header/Title"), Ctx().texts.GetText("ui_menu_001"));
    EXPECT_EQ(Ctx().texts.GetCode(), LocalizedManager::CODE::JA);
    for (const auto& [path, text] : texts) EXPECT_EQ(english.count(text), 0u) << path << " shows " << text;
}

// In Japanese no text on the stage grid, the world page (its stamina meter) or the credits is an
// English literal from code: every Latin word shown is one the Japanese table itself uses, or a
// name (the player's, the team's, the cast's), the settings' "ver." or the account's "ID".
TEST_F(LanguageSwitchTest, InJapaneseEveryShownWordComesFromTheTable) {
    // Start() is not used here because the language, the flags and the unlocked stages have to be
    // in place before the first frames run and the title is tapped.
    game = std::make_unique<GameSession>(Options());
    Ctx().save.SetLanguageCode(static_cast<int32_t>(LocalizedManager::CODE::JA));
    Ctx().texts.SetCode(LocalizedManager::CODE::JA);
    Ctx().save.DoneProgressFlag(SaveManager::PROGRESS_UNLOCK_WORLD | SaveManager::PROGRESS_READ_UNLOCK_WORLD);
    for (int level = 1; level <= 12; ++level) Ctx().save.SetUnlockStage(level);
    Wait(1.0f);
    TapScreen();
    Wait(1.0f);
    ASSERT_EQ(Ctx().controllers.Main()->Phase(), MainController::PHASE::MENU);

    // The newline keeps a word from matching across two entries: one ending in "A" followed by one
    // starting with "B" does not yield "AB". Within an entry the search is by substring, so part
    // of a longer word also counts as known.
    std::string japanese;
    const LocalizedTextMaster table;
    for (const auto& [key, line] : table.Data()) japanese += line.ja + "\n";
    const std::vector<std::string> names = {"VANTILE", "TEAM",   "Pellor", "Tavi", "Orrin",
                                            "Dib",     "Pellie", "Kesh",   "ver",  "ID"};
    // Filled by every look and never cleared, so the checks at the end can still read texts from
    // pages left earlier. A path seen again keeps its latest text.
    std::map<std::string, std::string> shown;
    const auto look = [&](const char* where) {
        size_t latin = 0;
        for (const auto& [path, text] : VisibleTexts()) {
            std::string plain;  // without rich-text tags
            for (size_t i = 0; i < text.size(); ++i) {
                // Jumps to the closing bracket and the loop's ++i steps past it, so "<b>OK</b>"
                // leaves "OK". A "<" with no ">" after it is kept as an ordinary character.
                if (text[i] == '<' && text.find('>', i) != std::string::npos) {
                    i = text.find('>', i);
                    continue;
                }
                plain += text[i];
            }
            // Cuts out runs of letters. In "ver.1 ID" it checks "ver" (0 to 3), steps over ".",
            // "1" and the space one at a time, then checks "ID" (6 to 8). Runs under two letters
            // are passed over, and end + 1 guarantees progress when the run is empty. The cast to
            // unsigned char is needed because the bytes of Japanese text can be negative as char,
            // which isalpha does not accept.
            for (size_t i = 0; i < plain.size();) {
                size_t end = i;
                while (end < plain.size() && std::isalpha(static_cast<unsigned char>(plain[end]))) ++end;
                if (end - i < 2) {
                    i = end + 1;
                    continue;
                }
                const std::string word = plain.substr(i, end - i);
                ++latin;
                const bool known = japanese.find(word) != std::string::npos ||
                                   std::find(names.begin(), names.end(), word) != names.end();
                EXPECT_TRUE(known) << where << ": " << path << " shows " << text;
                i = end;
            }
            shown[path] = text;
        }
        return latin;
    };
    look("stage grid");
    // An empty screen would pass every word check, so the first look must have found something.
    EXPECT_FALSE(shown.empty());
    TapPath("MenuCanvas/Content/MainMenuWorld");
    Wait(1.0f);
    look("world page");
    Ctx().windows.Show(WINDOW::CREDIT);
    Wait(1.0f);
    look("credits");
    size_t japaneseLabels = 0;  // the credits' heading and the stamina meter's word
    // Whole texts are compared, one per label. This proves the looks reached the credits and the
    // stamina meter, since a page that never opened would show no wrong word either.
    for (const auto& [path, text] : shown) japaneseLabels += text == "開発" || text == "満タン";
    EXPECT_EQ(japaneseLabels, 2u);
    // Read from the first look's entry. The expected text is formatted with the same table line
    // and stage 1's par, so the test holds no copy of the wording.
    EXPECT_EQ(shown.at("MenuCanvas/Content/MainArea/BasePage/StageScroll/Content/Stage1/Par"),
              FormatText(Ctx().texts.GetText("ui_base_002"), {std::to_string(BuiltinStages::Par(1))}));
}

}  // namespace
