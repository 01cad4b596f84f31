// Pointer routing through the real event system: buttons, blockers, toggles and sliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Button;
using engine::Vec2;

// Sends presses, moves and releases at canvas positions and checks which widget reacts, and in
// what order. Log subscribes to a button's three events and writes them under the button's name,
// so an empty or exact list also proves that no other watched button heard anything. The fixture
// builds named buttons on a UI scene and watches each one; the toggle and slider tests attach
// their own listeners instead. Tests with several stages clear the list between them.
struct Log {
    std::vector<std::string> events;
    // The listeners keep a pointer to this Log and their own copy of the name, so the Log must
    // stay in place while the buttons can still fire.
    void Watch(Button& b, const std::string& name) {
        b.onClick.Add([this, name] { events.push_back(name + ":click"); });
        b.onPointerDown.Add([this, name](const engine::PointerEvent&) { events.push_back(name + ":down"); });
        b.onPointerUp.Add([this, name](const engine::PointerEvent&) { events.push_back(name + ":up"); });
    }
};

class EventRoutingTest : public ::testing::Test {
protected:
    // The centre counts from the parent's centre, so a child at {0, 0} sits in the middle of its
    // parent wherever that lies.
    Button& MakeButton(const std::string& name, Vec2 centre, Vec2 size = {200, 100},
                       engine::GameObject* parent = nullptr) {
        engine::Image& image = ui.Panel(name, parent, centre, size);
        Button& b = image.gameObject().AddComponent<Button>();
        log.Watch(b, name);
        return b;
    }
    uitest::UiScene ui;
    Log log;
};

using Events = std::vector<std::string>;

TEST_F(EventRoutingTest, TapClicksOnRelease) {
    MakeButton("ok", {0, 0});
    ui.Press({10, 10});
    EXPECT_EQ(log.events, (Events{"ok:down"}));
    ui.Release({10, 10});
    // The release reports up before click; listeners can count on that order.
    EXPECT_EQ(log.events, (Events{"ok:down", "ok:up", "ok:click"}));
}

TEST_F(EventRoutingTest, FrontMostTargetTakesThePointer) {
    // Later siblings are in front of earlier ones; higher canvases in front of lower ones,
    // whatever the creation order.
    MakeButton("back", {0, 0});
    MakeButton("front", {50, 0});
    // Both buttons cover x = 30: back reaches from -100 to 100, front from -50 to 150.
    ui.Tap({30, 0});
    EXPECT_EQ(log.events, (Events{"front:down", "front:up", "front:click"}));

    engine::Canvas& top = ui.NewCanvas("Top", 5);
    // Created after Top, so a rule that let the newest canvas win would give the tap to this one.
    engine::Canvas& low = ui.NewCanvas("Low", -5);
    MakeButton("onTop", {0, 300}, {200, 100}, &top.gameObject());
    MakeButton("onLow", {0, 300}, {200, 100}, &low.gameObject());
    log.events.clear();
    ui.Tap({0, 300});
    EXPECT_EQ(log.events, (Events{"onTop:down", "onTop:up", "onTop:click"}));

    // A child is in front of its parent.
    Button& parent = MakeButton("parent", {0, -300}, {400, 200});
    MakeButton("child", {0, 0}, {100, 100}, &parent.gameObject());
    log.events.clear();
    ui.Tap({0, -300});
    EXPECT_EQ(log.events, (Events{"child:down", "child:up", "child:click"}));
}

TEST_F(EventRoutingTest, ClickOnlyWhenReleasedOverTheSameButton) {
    MakeButton("a", {0, 0});
    MakeButton("b", {0, 300});
    struct Case {
        const char* name;
        Vec2 press, release;
        Events expected;
    };
    const Case cases[] = {
        {"press inside, release outside", {0, 0}, {0, -400}, {"a:down", "a:up"}},
        {"press outside, release inside", {0, -400}, {0, 0}, {}},
        {"press on a, release on b", {0, 0}, {0, 300}, {"a:down", "a:up"}},
        {"drag out and back in", {0, 0}, {5, 5}, {"a:down", "a:up", "a:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.events.clear();
        ui.Press(c.press);
        // Leaves both buttons in each case, which makes the last one a real trip out and back. The
        // release position alone decides the click, while up still goes to the button that was
        // pressed.
        ui.MoveTo({0, -400});
        ui.Release(c.release);
        EXPECT_EQ(log.events, c.expected);
    }
}

TEST_F(EventRoutingTest, DisabledAndHiddenButtons) {
    Button& b = MakeButton("b", {0, 0});
    b.interactable = false;
    ui.Tap({0, 0});
    // Looks still hear the press; the click action does not run.
    EXPECT_EQ(log.events, (Events{"b:down", "b:up"}));

    b.interactable = true;
    b.gameObject().SetActive(false);
    log.events.clear();
    ui.Tap({0, 0});
    EXPECT_TRUE(log.events.empty());

    b.gameObject().SetActive(true);
    b.SetEnabled(false);  // the component, not the object: nothing to receive
    ui.Tap({0, 0});
    EXPECT_TRUE(log.events.empty());

    b.SetEnabled(true);
    // Bypasses the pointer, so neither down nor up is logged.
    b.onClick.Invoke();  // a key or a script runs the action directly
    EXPECT_EQ(log.events, (Events{"b:click"}));
}

TEST_F(EventRoutingTest, BlockersTakeThePointerAndDoNothing) {
    MakeButton("under", {0, 0});
    // Made after the button and as large as the canvas, so it lies in front of it; having no
    // button, it swallows the tap.
    engine::Image& blocker = ui.Panel("blocker", nullptr, {0, 0}, {1080, 1920});
    blocker.color = {0, 0, 0, 0};  // invisible, still a raycast target
    ui.Tap({0, 0});
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(ui.events->Raycast(ui.At({0, 0})), &blocker.gameObject());

    // Takes the image out of the raycast, and the same tap now reaches the button behind it.
    blocker.raycastTarget = false;
    ui.Tap({0, 0});
    EXPECT_EQ(log.events, (Events{"under:down", "under:up", "under:click"}));
}

TEST_F(EventRoutingTest, ToggleFlipsOnClick) {
    engine::Image& image = ui.Panel("toggle", nullptr, {0, 0}, {100, 100});
    auto& toggle = image.gameObject().AddComponent<engine::Toggle>();
    engine::GameObject& check = ui.Rect("check", &image.gameObject(), {0, 0}, {50, 50}).gameObject();
    // Brings the check mark in line with the toggle's current state at once: it is hidden before
    // the first tap.
    toggle.SetGraphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check.activeSelf());

    ui.Tap({0, 0});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.activeSelf());
    ui.Tap({0, 0});
    EXPECT_FALSE(toggle.isOn());
    toggle.interactable = false;
    ui.Tap({0, 0});
    EXPECT_FALSE(toggle.isOn());
    toggle.SetIsOn(true, false);  // set from the save, silently
    // Just the first two taps notify; the tap on the disabled toggle and the silent set leave no
    // entry.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(EventRoutingTest, SliderFollowsThePressAndDragWithOneBeginAndEnd) {
    engine::Image& image = ui.Panel("slider", nullptr, {0, 0}, {400, 60});
    auto& slider = image.gameObject().AddComponent<engine::Slider>();
    engine::RectTransform& fill = ui.Rect("fill", &image.gameObject(), {0, 0}, {0, 0});
    // The slider sizes this rectangle from its value, so its starting size of zero does not
    // matter.
    slider.fillRect = &fill;
    std::vector<std::string> seen;
    slider.onBeginDrag.Add([&] { seen.push_back("begin"); });
    slider.onEndDrag.Add([&] { seen.push_back("end"); });
    slider.onValueChanged.Add([&](float v) { seen.push_back(std::to_string(static_cast<int>(v * 100 + 0.5f))); });

    // The slider spans -200 to 200, so -100 gives (-100 + 200) / 400 = 0.25. The press sets the
    // value but does not yet count as a drag.
    ui.Press({-100, 0});  // a quarter of the way
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    EXPECT_FALSE(slider.IsDragging());
    ui.MoveTo({-99, 0});  // the first move starts the drag, no threshold
    EXPECT_TRUE(slider.IsDragging());
    ui.MoveTo({100, 30});
    EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
    // Three quarters of the 400 units; the pointer's y of 30 plays no part.
    EXPECT_NEAR(fill.Size().x, 300.0f, 0.01f);  // the fill follows
    ui.MoveTo({900, 0});                        // beyond the end: clamped
    ui.Release({900, 0});
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    EXPECT_FALSE(slider.IsDragging());
    // The second 25 is the move to -99, about 25.25 percent, and it comes after begin. The release
    // at the clamped end adds no second 100.
    EXPECT_EQ(seen, (std::vector<std::string>{"25", "begin", "25", "75", "100", "end"}));

    // A tap sets the value without a drag.
    seen.clear();
    // Press and release without a move between them: one value and neither begin nor end.
    ui.Tap({0, 0});
    EXPECT_EQ(seen, (std::vector<std::string>{"50"}));
}

}  // namespace
