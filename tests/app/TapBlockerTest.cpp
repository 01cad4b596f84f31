// What stops a finger from tapping an object at its centre, through the real event system: a
// window over it, a scroll view's edge, the screen's edge, another button in front.
#include <gtest/gtest.h>

#include <string>

#include "../engine/ui/UiFixture.h"
#include "app/GameStateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"

namespace {

using engine::Vec2;

class TapBlockerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A button with a picture in it that takes the pointer: the press still goes to the button.
        engine::GameObject& free = Button("Free", nullptr, {0, 700}, {200, 100});
        ui.Panel("Icon", &free, {0, 0}, {80, 80});

        // A window on a canvas in front, over a button of the canvas below.
        Button("Under", nullptr, {-300, 400}, {200, 100});
        windows = &ui.NewCanvas("Windows", 10).gameObject();
        ui.Panel("Window", windows, {-300, 400}, {400, 300});

        // A badge over the right end of a wide button, its centre left free.
        Button("Partly", nullptr, {300, 400}, {300, 100});
        Button("Badge", nullptr, {420, 400}, {60, 100});

        // Two buttons in one place: the later sibling is in front.
        Button("Behind", nullptr, {300, 100}, {200, 100});
        Button("Front", nullptr, {300, 100}, {200, 100});

        Button("Off", nullptr, {700, 0}, {200, 100});  // centre at pixel x 620 of 540

        // A list 300 units high showing rows 0 to 2 of ten.
        engine::Image& view = ui.Panel("List", nullptr, {-200, -300}, {400, 300});
        auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
        scroll.horizontal = false;
        engine::RectTransform& content = ui.Rect("Content", &view.gameObject(), {0, 0}, {400, 1000});
        content.SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSizeDelta({0, 1000}).SetAnchoredPosition({0, 0});
        scroll.SetContent(&content);
        for (int i = 0; i < 10; ++i) {
            engine::GameObject& row = Button("Row" + std::to_string(i), &content.gameObject(), {0, 0}, {400, 90});
            row.GetComponent<engine::RectTransform>()
                ->SetAnchors({0.5f, 1}, {0.5f, 1})
                .SetAnchoredPosition({0, -50.0f - 100.0f * i});
        }
        ui.Frame();
    }

    engine::GameObject& Button(const std::string& name, engine::GameObject* parent, Vec2 centre, Vec2 size) {
        engine::Image& image = ui.Panel(name, parent, centre, size);
        image.gameObject().AddComponent<engine::Button>();
        return image.gameObject();
    }

    engine::GameObject& Find(const std::string& path) {
        for (engine::GameObject* o : TappableObjects(ui.scene)) {
            if (o->Path() == path) return *o;
        }
        ADD_FAILURE() << "no tappable " << path;
        return ui.scene.Root();
    }

    uitest::UiScene ui;
    engine::GameObject* windows = nullptr;
};

TEST_F(TapBlockerTest, EachObjectIsFreeOrNamesWhatStopsTheFinger) {
    const struct {
        const char* path;
        const char* blocker;  // empty: a press at the centre reaches the object
    } cases[] = {
        {"Canvas/Free", ""},
        {"Canvas/Partly", ""},
        {"Canvas/Badge", ""},
        {"Canvas/Front", ""},
        {"Canvas/List/Content/Row0", ""},
        {"Canvas/List/Content/Row2", ""},
        {"Canvas/Under", "its centre (120, 280) is covered by 'Windows/Window'"},
        {"Canvas/Behind", "its centre (420, 430) is covered by 'Canvas/Front'"},
        {"Canvas/Off", "its centre (620, 480) is off screen"},
        {"Canvas/List/Content/Row3", "its centre (170, 730) is outside the visible area of 'Canvas/List'"},
        {"Canvas/List/Content/Row9", "its centre (170, 1030) is off screen"},
    };
    for (const auto& c : cases) EXPECT_EQ(TapBlocker(Find(c.path)), c.blocker) << c.path;
}

TEST_F(TapBlockerTest, WhatTheCheckPassesIsWhatAPressReaches) {
    // The same answer as the event system's own routing, for a press at each object's centre on
    // the screen (the routing itself does not know where the screen ends).
    for (engine::GameObject* object : TappableObjects(ui.scene)) {
        const Vec2 at = ScreenCentre(*object);
        if (at.x >= 540.0f || at.y >= 960.0f) continue;
        engine::GameObject* taker = engine::EventSystem::PressHandler(ui.events->Raycast(at));
        EXPECT_EQ(TapBlocker(*object).empty(), taker == object) << object->Path();
    }
}

TEST_F(TapBlockerTest, ScrollingARowIntoViewFreesIt) {
    engine::GameObject& row = Find("Canvas/List/Content/Row4");
    EXPECT_NE(TapBlocker(row), "");
    // A drag up by 300 units from inside the list, held still before the release so the list
    // keeps no speed, as a finger scrolls it.
    ui.Press({-200, -400});
    for (int i = 1; i <= 10; ++i) ui.MoveTo({-200, -400.0f + 30.0f * i});
    for (int i = 0; i < 30; ++i) ui.MoveTo({-200, -100});
    ui.Release({-200, -100});
    for (int i = 0; i < 60; ++i) ui.Frame();
    EXPECT_EQ(TapBlocker(row), "");
}

TEST_F(TapBlockerTest, ClosingTheWindowFreesTheButtonUnderIt) {
    engine::GameObject& under = Find("Canvas/Under");
    EXPECT_NE(TapBlocker(under), "");
    windows->SetActive(false);
    EXPECT_EQ(TapBlocker(under), "");
}

}  // namespace
