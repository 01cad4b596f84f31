// The language chosen in the settings: every text on screen follows at once, and the next start
// comes up in it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "support/GameTest.h"
#include "texts/LocalizedManager.h"
#include "texts/LocalizedTextMaster.h"
#include "ui/windows/LanguageWindowModel.h"
#include "ui/windows/WindowCanvasModel.h"

namespace {

using WINDOW = WindowCanvasModel::WINDOW;

class LanguageSwitchTest : public GameTest {
protected:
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
        std::vector<engine::GameObject*> stack{&game->scene().Root()};
        while (!stack.empty()) {
            engine::GameObject* object = stack.back();
            stack.pop_back();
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
            if (line.en == line.ja) continue;
            std::string shown;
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
    for (const auto& [path, text] : VisibleTexts()) englishBefore += english.count(text);
    ASSERT_GT(englishBefore, 10u) << "the menu, the settings and the language window show English texts";

    TapPath("WindowCanvas/LanguageWindow/WindowArea/Japanese");
    for (const auto& [path, text] : VisibleTexts()) {
        const auto it = english.find(text);
        EXPECT_EQ(it, english.end()) << path << " still shows " << text << " ("
                                     << (it == english.end() ? "" : it->second) << ")";
    }

    game.reset();
    Start();
    const std::map<std::string, std::string> texts = VisibleTexts();
    EXPECT_EQ(texts.at("MenuCanvas/Content/Header/Title"), Ctx().texts.GetText("ui_menu_001"));
    EXPECT_EQ(Ctx().texts.GetCode(), LocalizedManager::CODE::JA);
    for (const auto& [path, text] : texts) EXPECT_EQ(english.count(text), 0u) << path << " shows " << text;
}

}  // namespace
