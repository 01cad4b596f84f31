// The text component in a real scene: first frame, language switch, new key, destruction.
#include "texts/LocalizedTextView.h"

#include <gtest/gtest.h>

#include "TextsFixture.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Text.h"
#include "texts/LocalizedManager.h"
#include "texts/LocalizedTextMaster.h"

namespace {

using textstest::TextsFixture;
using CODE = LocalizedManager::CODE;
constexpr float FRAME = 1.0f / 60.0f;

class LocalizedTextViewTest : public TextsFixture {
protected:
    struct Label {
        engine::GameObject* object;
        engine::Text* text;
        LocalizedTextView* view;
    };
    Label MakeLabel(const std::string& name, const std::string& key) {
        engine::GameObject& o = _scene.CreateObject(name);
        auto& text = o.AddComponent<engine::Text>();
        auto& view = o.AddComponent<LocalizedTextView>(_game->Context());
        view.TextKey(key);
        return {&o, &text, &view};
    }
    const LocalizedTextMaster::LoadMasterDataLine& Line(const std::string& key) const {
        return _game->texts.Master().Data().at(key);
    }
    engine::Scene _scene;
};

TEST_F(LocalizedTextViewTest, ShowsItsKeyFromTheFirstFrameAndFollowsTheLanguage) {
    _game->texts.SetCode(CODE::EN);
    Label label = MakeLabel("Exit", "exit_001");
    label.text->text = "placeholder";
    EXPECT_EQ(label.text->text, "placeholder");  // set when it starts, not when made
    _scene.Tick(FRAME);
    EXPECT_EQ(label.text->text, "Quit\xC2\xA0the\xC2\xA0game?");

    _game->texts.SetCode(CODE::JA);
    EXPECT_EQ(label.text->text, Line("exit_001").ja);

    label.view->SetSpaceLinebreak(true);
    label.view->TextKey("menu_base_003");
    label.view->SetupText();  // as the menu header does after changing its key
    EXPECT_EQ(label.text->text, Line("menu_base_003").ja);
    _game->texts.SetCode(CODE::EN);
    EXPECT_EQ(label.text->text, "Total steps");  // ordinary spaces kept

    label.view->TextKey("");
    label.view->SetupText();
    EXPECT_EQ(label.text->text, "");
}

TEST_F(LocalizedTextViewTest, ADestroyedViewIsNoLongerRefreshed) {
    _game->texts.SetCode(CODE::EN);
    Label kept = MakeLabel("Kept", "button_002");
    Label gone = MakeLabel("Gone", "button_001");
    _scene.Tick(FRAME);
    _scene.Destroy(gone.object);
    _scene.Tick(FRAME);              // destroyed at the end of this frame
    _game->texts.SetCode(CODE::JA);  // must not reach the freed view
    EXPECT_EQ(kept.text->text, Line("button_002").ja);
}

}  // namespace
