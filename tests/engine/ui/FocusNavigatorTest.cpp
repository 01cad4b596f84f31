// The keyboard's focus ring through the real event system's notion of what a finger can tap:
// reading order, next and previous with wrapping, the nearest button in a direction, skipping
// what is inactive, not interactable, covered or scrolled away, and only the window on top; the
// arrows walk a scrolling list, scrolling its rows into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/InputState.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Tappable.h"

namespace {

using Names = std::vector<std::string>;
using engine::Button;
using engine::FocusNavigator;
using engine::GameObject;
using engine::Key;
using engine::Vec2;

class FocusNavigatorTest : public ::testing::Test {
protected:
    FocusNavigatorTest() {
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

    uitest::UiScene ui;
    FocusNavigator* focus = nullptr;
    bool arrowsTaken = false;
    std::vector<std::string> clicks;
};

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
    arrowsTaken = false;

    // A pointer press hides the ring; the tap itself goes where the pointer is.
    KeyFrame(Key::TAB);
    EXPECT_EQ(Focused(), "a");
    ui.Tap({300, 600});
    EXPECT_EQ(Focused(), "(none)");
    EXPECT_EQ(clicks, (Names{"e", "c"}));
}

TEST_F(FocusNavigatorTest, AWindowOnTopKeepsTheRingToItsOwnButtons) {
    KeyFrame(Key::TAB);
    ASSERT_EQ(Focused(), "a");
    // A window: a blocker over the whole screen on a higher canvas, with two buttons.
    engine::Canvas& window = ui.NewCanvas("Window", 10);
    ui.Panel("blocker", &window.gameObject(), {0, 0}, {1080, 1920});
    MakeButton("cancel", {-200, 0}, &window.gameObject());
    MakeButton("ok", {200, 0}, &window.gameObject());
    EXPECT_EQ(NamesOf(FocusNavigator::Candidates(ui.scene)), (Names{"cancel", "ok"}));
    ui.Frame();
    EXPECT_EQ(Focused(), "cancel");  // the covered button gave the ring to the window's first
    for (Key key : {Key::TAB, Key::RIGHT, Key::TAB_BACK, Key::UP}) KeyFrame(key);
    // Tab: ok; right of the last wraps to cancel; back from the first wraps to ok; above ok is
    // nothing, so up steps back to cancel.
    EXPECT_EQ(Focused(), "cancel");
    KeyFrame(Key::RIGHT);
    EXPECT_EQ(Focused(), "ok");
    KeyFrame(Key::RETURN);
    EXPECT_EQ(clicks, (Names{"ok"}));
    window.gameObject().SetActive(false);
    ui.Frame();
    EXPECT_EQ(Focused(), "a");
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

// A list of 20 rows of 100 units in a view 500 units tall (rows 0 to 4 shown), and a button
// below it.
class ScrollFocusTest : public ::testing::Test {
protected:
    ScrollFocusTest() {
        focus = &ui.scene.CreateObject("Focus").AddComponent<FocusNavigator>();
        engine::Image& view = ui.Panel("list", nullptr, {0, 0}, {600, 500});
        scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        content = &ui.Rect("content", &view.gameObject(), {0, 0}, {600, 2000});
        content->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSizeDelta({0, 2000}).SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        for (int i = 0; i < 20; ++i) {
            engine::Image& row = ui.Panel("row" + std::to_string(i), &content->gameObject(), {0, 0}, {600, 90});
            row.rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1}).SetAnchoredPosition({0, -50.0f - 100.0f * i});
            row.gameObject().AddComponent<Button>();
        }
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
