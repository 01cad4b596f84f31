// The keyboard's focus ring through the real event system's notion of what a finger can tap:
// reading order, next and previous with wrapping, the nearest button in a direction, skipping
// what is inactive, not interactable, covered or scrolled away, and only the window on top; the
// way back to the button that opened a window or left a screen; sliders, toggles and text
// fields; a ring on a moving button; the arrows walk a scrolling list, scrolling its rows into
// view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/InputState.h"
#include "engine/TweenHelpers.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Tappable.h"
#include "engine/ui/Toggle.h"

namespace {

using Names = std::vector<std::string>;
using engine::Button;
using engine::FocusNavigator;
using engine::GameObject;
using engine::Key;
using engine::Vec2;

// Two rows of buttons and four that a finger cannot tap; windows on demand.
class FocusScene {
public:
    FocusScene() {
        focus = &ui.scene.CreateObject("Focus").AddComponent<FocusNavigator>();
        focus->arrowsTaken = [this] { return arrowsTaken; };
        // Two rows of buttons, and four that a finger cannot tap between them.
        for (const auto& [name, centre] : std::vector<std::pair<std::string, Vec2>>{
                 {"b", {0, 600}}, {"a", {-300, 600}}, {"c", {300, 600}}, {"d", {-300, 300}}, {"e", {300, 300}}}) {
            MakeButton(name, centre);
        }
        MakeButton("off", {0, 300}).interactable = false;
        MakeButton("hidden", {0, 0}).gameObject().SetActive(false);
        MakeButton("covered", {0, -300});
        ui.Panel("cover", nullptr, {0, -300}, {400, 200});
        engine::GameObject& view = ui.Panel("view", nullptr, {0, -600}, {200, 100}).gameObject();
        view.AddComponent<engine::RectMask>();
        MakeButton("scrolledAway", {0, -250}, &view);
    }
    Button& MakeButton(const std::string& name, Vec2 centre, GameObject* parent = nullptr) {
        Button& b = ui.Panel(name, parent, centre, {200, 100}).gameObject().AddComponent<Button>();
        b.onClick.Add([this, name] { clicks.push_back(name); });
        return b;
    }
    std::vector<std::string> NamesOf(const std::vector<GameObject*>& objects) const {
        std::vector<std::string> names;
        for (const GameObject* o : objects) names.push_back(o ? o->name() : "(none)");
        return names;
    }
    GameObject* Find(const std::string& name) {
        for (GameObject* o : FocusNavigator::Candidates(ui.scene))
            if (o->name() == name) return o;
        return nullptr;
    }
    void KeyFrame(Key key) {
        ui.scene.input().keysDown |= static_cast<uint32_t>(key);
        ui.Frame();
    }
    std::string Focused() const { return focus->Focused() ? focus->Focused()->name() : "(none)"; }
    // A window: a blocker over the whole screen on a higher canvas, with two buttons (name + "Cancel"
    // and name + "Ok").
    GameObject& OpenWindow(const std::string& name, int sortOrder) {
        engine::Canvas& window = ui.NewCanvas(name, sortOrder);
        ui.Panel(name + "Blocker", &window.gameObject(), {0, 0}, {1080, 1920});
        MakeButton(name + "Cancel", {-200, 0}, &window.gameObject());
        MakeButton(name + "Ok", {200, 0}, &window.gameObject());
        return window.gameObject();
    }
    void FocusOn(const std::string& name) {
        KeyFrame(Key::TAB);
        for (int i = 0; i < 10 && Focused() != name; ++i) KeyFrame(Key::TAB);
        ASSERT_EQ(Focused(), name);
    }

    uitest::UiScene ui;
    FocusNavigator* focus = nullptr;
    bool arrowsTaken = false;
    std::vector<std::string> clicks;
};

class FocusNavigatorTest : public ::testing::Test, public FocusScene {};

TEST_F(FocusNavigatorTest, OrderIsReadingOrderOfWhatAFingerCouldTap) {
    const std::vector<GameObject*> order = FocusNavigator::Candidates(ui.scene);
    EXPECT_EQ(NamesOf(order), (Names{"a", "b", "c", "d", "e"}));

    struct Case {
        const char* from;
        int step;
        const char* to;
    };
    const Case steps[] = {
        {"a", 1, "b"},     {"d", 1, "e"},      {"e", 1, "a"},  // wraps forward
        {"b", -1, "a"},    {"a", -1, "e"},                     // and back
        {nullptr, 1, "a"}, {nullptr, -1, "e"},                 // from nothing: the first or the last
    };
    for (const Case& c : steps) {
        SCOPED_TRACE(std::string(c.from ? c.from : "(none)") + " " + std::to_string(c.step));
        EXPECT_EQ(NamesOf({FocusNavigator::Step(order, c.from ? Find(c.from) : nullptr, c.step)}), Names{c.to});
    }
    // A button outside the order (it can no longer be tapped) counts as nothing.
    EXPECT_EQ(NamesOf({FocusNavigator::Step({Find("a")}, Find("e"), -1)}), Names{"a"});
    EXPECT_EQ(FocusNavigator::Step({}, nullptr, 1), nullptr);

    const Case towards[] = {
        {"a", 0, "b"},  // right
        {"a", 1, "d"},  // down
        {"c", 1, "e"},  // down, the nearest across
        {"e", 2, "c"},  // up
        {"b", 3, "a"},  // left
        {"e", 0, "a"},  // right of the last: wraps forward
        {"a", 2, "e"},  // above the first: wraps back
    };
    const Vec2 directions[] = {{1, 0}, {0, 1}, {0, -1}, {-1, 0}};
    for (const Case& c : towards) {
        SCOPED_TRACE(std::string(c.from) + " towards " + std::to_string(c.step));
        EXPECT_EQ(NamesOf({FocusNavigator::Toward(order, Find(c.from), directions[c.step])}), Names{c.to});
    }
}

TEST_F(FocusNavigatorTest, KeysMoveTheRingAndReturnPressesItsButton) {
    ui.Frame();
    EXPECT_EQ(Focused(), "(none)");  // hidden at first
    KeyFrame(Key::TAB);
    EXPECT_EQ(Focused(), "a");
    KeyFrame(Key::TAB);
    EXPECT_EQ(Focused(), "b");
    KeyFrame(Key::TAB_BACK);
    EXPECT_EQ(Focused(), "a");
    KeyFrame(Key::DOWN);
    EXPECT_EQ(Focused(), "d");
    // While the game takes the arrows only Tab moves the ring.
    arrowsTaken = true;
    KeyFrame(Key::RIGHT);
    EXPECT_EQ(Focused(), "d");
    KeyFrame(Key::TAB);
    EXPECT_EQ(Focused(), "e");
    arrowsTaken = false;

    KeyFrame(Key::RETURN);
    EXPECT_TRUE(focus->PressedThisFrame());
    EXPECT_EQ(clicks, (Names{"e"}));
    ui.Frame();
    EXPECT_FALSE(focus->PressedThisFrame());
    EXPECT_EQ(clicks, (Names{"e"}));

    // A focused button that can no longer be tapped hands the ring to the first one; while the
    // game takes the arrows the ring goes away instead.
    Find("e")->GetComponent<Button>()->interactable = false;
    ui.Frame();
    EXPECT_EQ(Focused(), "a");
    KeyFrame(Key::RIGHT);
    EXPECT_EQ(Focused(), "b");
    arrowsTaken = true;
    Find("b")->SetActive(false);
    ui.Frame();
    EXPECT_EQ(Focused(), "(none)");
    KeyFrame(Key::RETURN);
    EXPECT_FALSE(focus->PressedThisFrame());
    EXPECT_EQ(clicks, (Names{"e"}));
    // Given the arrows back, the game gets the ring back too: b is gone, so on the first.
    arrowsTaken = false;
    ui.Frame();
    EXPECT_EQ(Focused(), "a");

    // A pointer press hides the ring for good; the tap itself goes where the pointer is.
    ui.Tap({300, 600});
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_EQ(clicks, (Names{"e", "c"}));
    arrowsTaken = true;
    ui.Frame();
    arrowsTaken = false;
    ui.Frame();
    EXPECT_EQ(Focused(), "(none)");
}

TEST_F(FocusNavigatorTest, AWindowOnTopKeepsTheRingToItsOwnButtons) {
    FocusOn("d");
    GameObject& window = OpenWindow("w", 10);
    EXPECT_EQ(NamesOf(FocusNavigator::Candidates(ui.scene)), (Names{"wCancel", "wOk"}));
    ui.Frame();
    EXPECT_EQ(Focused(), "wCancel");  // the covered button gave the ring to the window's first
    for (Key key : {Key::TAB, Key::RIGHT, Key::TAB_BACK, Key::UP}) KeyFrame(key);
    // Tab: ok; right of the last wraps to cancel; back from the first wraps to ok; above ok is
    // nothing, so up steps back to cancel.
    EXPECT_EQ(Focused(), "wCancel");
    KeyFrame(Key::RIGHT);
    EXPECT_EQ(Focused(), "wOk");
    KeyFrame(Key::RETURN);
    EXPECT_EQ(clicks, (Names{"wOk"}));
    window.SetActive(false);
    ui.Frame();
    EXPECT_EQ(Focused(), "d");  // back on the button that opened it
}

// Where the ring goes when its button can be tapped again after a window or a screen took it
// away: `act` runs with the ring on e (shown by keys), then frames pass.
TEST(FocusTrailTest, TheRingComesBackToWhereItLeft) {
    struct Case {
        const char* name;
        std::function<void(FocusScene&)> act;
        const char* expected;
    };
    const Case cases[] = {
        {"a window opens: its first button", [](FocusScene& s) { s.OpenWindow("w", 10); }, "wCancel"},
        {"a window closes: its opener",
         [](FocusScene& s) {
             GameObject& w = s.OpenWindow("w", 10);
             s.ui.Frame();
             w.SetActive(false);
         },
         "e"},
        {"the opener went while the window was open: the first",
         [](FocusScene& s) {
             GameObject& w = s.OpenWindow("w", 10);
             s.ui.Frame();
             s.ui.canvas->gameObject().Find("e")->SetActive(false);
             w.SetActive(false);
         },
         "a"},
        {"a window over a window: each close goes back one",
         [](FocusScene& s) {
             GameObject& w = s.OpenWindow("w", 10);
             s.ui.Frame();
             s.KeyFrame(Key::RIGHT);
             GameObject& v = s.OpenWindow("v", 20);
             s.ui.Frame();
             v.SetActive(false);
             s.ui.Frame();
             EXPECT_EQ(s.Focused(), "wOk");
             w.SetActive(false);
         },
         "e"},
        {"a window replaced by another in one frame, then closed",
         [](FocusScene& s) {
             GameObject& w = s.OpenWindow("w", 10);
             s.ui.Frame();
             w.SetActive(false);
             GameObject& v = s.OpenWindow("v", 10);
             s.ui.Frame();
             EXPECT_EQ(s.Focused(), "vCancel");
             v.SetActive(false);
         },
         "e"},
        {"the screen left for a board that takes the arrows, and came back",
         [](FocusScene& s) {
             s.ui.canvas->gameObject().SetActive(false);
             s.arrowsTaken = true;
             s.ui.Frame();
             EXPECT_EQ(s.Focused(), "(none)");
             s.ui.canvas->gameObject().SetActive(true);
             s.arrowsTaken = false;
         },
         "e"},
        {"the screen left with the ring hidden by a press: it stays hidden",
         [](FocusScene& s) {
             s.ui.Tap({-300, 300});
             s.ui.canvas->gameObject().SetActive(false);
             s.arrowsTaken = true;
             s.ui.Frame();
             s.ui.canvas->gameObject().SetActive(true);
             s.arrowsTaken = false;
         },
         "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusScene s;
        s.FocusOn("e");
        c.act(s);
        s.ui.Frame();
        s.ui.Frame();
        EXPECT_EQ(s.Focused(), c.expected);
    }
}

TEST_F(FocusNavigatorTest, TheRingFramesTheFocusedButtonWhenItsLookIsThere) {
    engine::Sprite ring;
    ring.bitmap = engine::Bitmap(12, 12);
    focus->ringSprite = "ring";
    KeyFrame(Key::TAB);
    const GameObject& canvas = *focus->gameObject().children().front();
    const GameObject& ringObject = *canvas.children().front();
    const auto* image = ringObject.GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->enabled());  // no such look: nothing is drawn
    ui.scene.sprites().Add("ring", ring);
    ui.Frame();
    ASSERT_TRUE(image->enabled());
    EXPECT_FALSE(image->raycastTarget);
    // Button a is 200 × 100 units at (-300, 600): half a pixel per unit, framed by the margin.
    const engine::RectF r = ringObject.GetComponent<engine::RectTransform>()->ScreenRect();
    const float m = FocusNavigator::RING_MARGIN * 0.5f;
    EXPECT_NEAR(r.x, 270.0f - 300.0f * 0.5f - 50.0f - m, 0.5f);
    EXPECT_NEAR(r.y, 480.0f - 300.0f - 25.0f - m, 0.5f);
    EXPECT_NEAR(r.w, 100.0f + 2.0f * m, 0.5f);
    EXPECT_NEAR(r.h, 50.0f + 2.0f * m, 0.5f);
    ui.Tap({-300, 600});
    EXPECT_FALSE(image->enabled());
}

TEST_F(FocusNavigatorTest, TheRingFollowsAMovingButtonInTheSameFrame) {
    engine::Sprite ring;
    ring.bitmap = engine::Bitmap(12, 12);
    ui.scene.sprites().Add("ring", ring);
    focus->ringSprite = "ring";
    FocusOn("a");
    GameObject& a = *Find("a");
    const engine::RectTransform& ringRect =
        *focus->gameObject().children().front()->children().front()->GetComponent<engine::RectTransform>();
    ui.scene.tweens().Play(engine::tween::AnchorPosTo(*a.GetComponent<engine::RectTransform>(), {-300, 450}, 0.1f));
    const float m = FocusNavigator::RING_MARGIN * 0.5f;
    float lastY = a.GetComponent<engine::RectTransform>()->ScreenRect().y;
    for (int frame = 0; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        ui.Frame();
        const engine::RectF button = a.GetComponent<engine::RectTransform>()->ScreenRect();
        if (frame < 5) {
            EXPECT_GT(button.y, lastY);  // still moving down
        }
        lastY = button.y;
        const engine::RectF r = ringRect.ScreenRect();
        EXPECT_NEAR(r.x, button.x - m, 0.5f);
        EXPECT_NEAR(r.y, button.y - m, 0.5f);
        EXPECT_NEAR(r.h, button.h + 2.0f * m, 0.5f);
    }
    EXPECT_NEAR(lastY, 480.0f - 450.0f * 0.5f - 25.0f, 0.5f);
}

// A volume slider (0 to 1), an upright level slider counting down the screen (0 to 5, whole
// numbers), a toggle and a text field, one under the other.
class WidgetFocusTest : public ::testing::Test {
protected:
    WidgetFocusTest() {
        focus = &ui.scene.CreateObject("Focus").AddComponent<FocusNavigator>();
        volume = &ui.Panel("volume", nullptr, {0, 600}, {400, 100}).gameObject().AddComponent<engine::Slider>();
        volume->SetValue(0.5f);
        volume->onValueChanged.Add([this](float v) { heard.push_back(v); });
        level = &ui.Panel("level", nullptr, {0, 300}, {100, 200}).gameObject().AddComponent<engine::Slider>();
        level->direction = engine::Slider::Direction::TOP_TO_BOTTOM;
        level->wholeNumbers = true;
        level->SetRange(0.0f, 5.0f);
        level->SetValue(2.0f);
        toggle = &ui.Panel("toggle", nullptr, {0, 0}, {200, 100}).gameObject().AddComponent<engine::Toggle>();
        field = &ui.Panel("field", nullptr, {0, -300}, {400, 100}).gameObject().AddComponent<engine::InputField>();
        ui.Frame();
    }
    std::string Focused() const { return focus->Focused() ? focus->Focused()->name() : "(none)"; }

    uitest::UiScene ui;
    FocusNavigator* focus = nullptr;
    engine::Slider* volume = nullptr;
    engine::Slider* level = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::InputField* field = nullptr;
    std::vector<float> heard;
};

TEST_F(WidgetFocusTest, ArrowsMoveAFocusedSliderAndReturnActsAsATapWould) {
    EXPECT_EQ(engine::TappableObjects(ui.scene).size(), 4u);
    struct Step {
        Key key;
        const char* focused;
        float volume;
        float level;
        bool isOn;
        bool editing;
    };
    const Step steps[] = {
        {Key::TAB, "volume", 0.5f, 2, false, false},
        {Key::RIGHT, "volume", 0.6f, 2, false, false},  // along the slider: a tenth of its range
        {Key::LEFT, "volume", 0.5f, 2, false, false},
        {Key::LEFT, "volume", 0.4f, 2, false, false},
        {Key::RETURN, "volume", 0.4f, 2, false, false},  // a tap would set the middle: nothing
        {Key::DOWN, "level", 0.4f, 2, false, false},     // across it: the ring moves
        {Key::DOWN, "level", 0.4f, 3, false, false},     // down the screen counts up
        {Key::DOWN, "level", 0.4f, 4, false, false},
        {Key::DOWN, "level", 0.4f, 5, false, false},
        {Key::DOWN, "level", 0.4f, 5, false, false},  // at its end
        {Key::UP, "level", 0.4f, 4, false, false},
        {Key::LEFT, "volume", 0.4f, 4, false, false},  // nothing left of it: back one
        {Key::TAB, "level", 0.4f, 4, false, false},
        {Key::TAB, "toggle", 0.4f, 4, false, false},
        {Key::RETURN, "toggle", 0.4f, 4, true, false},  // flips as a click does
        {Key::RIGHT, "field", 0.4f, 4, true, false},    // the toggle is no slider: the ring moves
        {Key::RETURN, "field", 0.4f, 4, true, true},    // the field takes the focus and edits
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("after the key to ") + step.focused);
        ui.scene.input().keysDown |= static_cast<uint32_t>(step.key);
        ui.Frame();
        EXPECT_EQ(Focused(), step.focused);
        EXPECT_NEAR(volume->value(), step.volume, 1e-4f);
        EXPECT_EQ(level->value(), step.level);
        EXPECT_EQ(toggle->isOn(), step.isOn);
        EXPECT_EQ(field->isFocused(), step.editing);
    }
    // Each step was heard once, and only the key steps: the press of Return set nothing.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_NEAR(heard.back(), 0.4f, 1e-4f);
    // A slider that is not interactable is out of reach, as a finger would find it.
    volume->interactable = false;
    EXPECT_FALSE(engine::IsTappable(volume->gameObject()));
}

// A list of 20 rows of 100 units in a view 500 units tall (rows 0 to 4 shown), and a button
// below it.
class ScrollFocusTest : public ::testing::Test {
protected:
    ScrollFocusTest() {
        focus = &ui.scene.CreateObject("Focus").AddComponent<FocusNavigator>();
        uitest::UiScene::RowList list = ui.Rows(20);
        scroll = list.scroll;
        content = list.content;
        ui.Panel("below", nullptr, {0, -400}, {200, 100}).gameObject().AddComponent<Button>();
        ui.Frame();
    }
    void KeyFrame(Key key) {
        ui.scene.input().keysDown |= static_cast<uint32_t>(key);
        ui.Frame();
    }
    std::string Focused() const { return focus->Focused() ? focus->Focused()->name() : "(none)"; }

    uitest::UiScene ui;
    FocusNavigator* focus = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollFocusTest, TheArrowsWalkAListScrollingItsRowsIntoView) {
    KeyFrame(Key::TAB);
    ASSERT_EQ(Focused(), "row0");
    for (int i = 1; i <= 4; ++i) KeyFrame(Key::DOWN);
    ASSERT_EQ(Focused(), "row4");
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);  // all shown so far: nothing scrolled

    // Row 5 lies below the view: down reaches it and scrolls it just into view.
    KeyFrame(Key::DOWN);
    EXPECT_EQ(Focused(), "row5");
    EXPECT_NEAR(content->anchoredPosition().y, 95.0f, 0.5f);  // its bottom on the view's
    EXPECT_EQ(engine::TapBlocker(*focus->Focused()), "");
    for (int i = 6; i <= 19; ++i) KeyFrame(Key::DOWN);
    EXPECT_EQ(Focused(), "row19");
    EXPECT_NEAR(content->anchoredPosition().y, 1495.0f, 0.5f);  // the end of the list
    // Tab keeps to what is shown: after the last row the button below, then round to row 15.
    KeyFrame(Key::TAB);
    EXPECT_EQ(Focused(), "below");
    KeyFrame(Key::TAB);
    EXPECT_EQ(Focused(), "row15");
    for (int i = 14; i >= 0; --i) KeyFrame(Key::UP);
    EXPECT_EQ(Focused(), "row0");
    EXPECT_NEAR(content->anchoredPosition().y, 5.0f, 0.5f);  // back up: row 0 whole at the top
}

}  // namespace
