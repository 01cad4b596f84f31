// Rect layout: anchors, pivots, offsets, canvas placement under the camera and 2D hit tests.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

class RectLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.screen() = {540, 960};
        GameObject& cam = scene.CreateObject("Camera");
        cam.transform().localPosition = {2.0f, -1.0f, -10.0f};
        camera = &cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 8.0f;
        GameObject& c = scene.CreateObject("Canvas");
        canvas = &c.AddComponent<Canvas>();
    }

    RectTransform& Add(const char* name, GameObject* parent) {
        return scene.CreateObject(name, parent).AddComponent<RectTransform>();
    }
    Vec2 ScreenOf(const GameObject& o) const { return camera->WorldToScreen(o.WorldPosition().xy()); }

    engine::Scene scene;
    engine::Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(RectLayoutTest, CanvasCoversTheCameraViewAtTheReferenceWidth) {
    const RectTransform& root = canvas->rectTransform();
    ExpectNear(root.Size(), {1080.0f, 1920.0f});
    // Corners of the canvas land on the corners of the screen.
    const auto corners = root.WorldCorners();
    ExpectNear(camera->WorldToScreen(corners[0].xy()), {0.0f, 960.0f});
    ExpectNear(camera->WorldToScreen(corners[2].xy()), {540.0f, 0.0f});
    // In front of the camera, nearer than the world it shows.
    EXPECT_GT(canvas->gameObject().WorldPosition().z, -10.0f);
    EXPECT_LT(canvas->gameObject().WorldPosition().z, -9.0f);
}

TEST_F(RectLayoutTest, AnchorsPivotAndPositionPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vec2 size;         // expected rectangle size
        Vec2 pivotScreen;  // expected screen pixel of the pivot (half the reference units)
    };
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {200, 100}, {270, 480}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {200, 100}, {5, 10}},
        {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-100, 50}, {200, 100}, {200, 100}, {490, 935}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {1040, 1820}, {270, 480}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}, {1080, 150}, {270, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Add(c.name, &canvas->gameObject());
        rt.SetAnchors(c.anchorMin, c.anchorMax)
            .SetPivot(c.pivot)
            .SetAnchoredPosition(c.position)
            .SetSizeDelta(c.sizeDelta);
        ExpectNear(rt.Size(), c.size);
        ExpectNear(ScreenOf(rt.gameObject()), c.pivotScreen);
        ExpectNear(rt.anchoredPosition(), c.position);
    }
}

TEST_F(RectLayoutTest, OffsetsMoveTheEdgesOnly) {
    RectTransform& rt = Add("panel", &canvas->gameObject());
    rt.Stretch({20, 30}, {-40, -50});
    ExpectNear(rt.Size(), {1080 - 60, 1920 - 80});
    ExpectNear(rt.offsetMin(), {20, 30});
    ExpectNear(rt.offsetMax(), {-40, -50});
    rt.SetOffsetMax({rt.offsetMax().x, -200});  // lower only the top edge
    ExpectNear(rt.offsetMin(), {20, 30});
    ExpectNear(rt.Size(), {1020, 1920 - 230});
    const auto corners = rt.WorldCorners();
    ExpectNear(camera->WorldToScreen(corners[1].xy()), {10, 100});  // top-left: 20 and 200 units in
}

TEST_F(RectLayoutTest, ChildrenFollowTheirParentsSizeAndTheScreenAspect) {
    RectTransform& panel = Add("panel", &canvas->gameObject());
    panel.Place({0.5f, 0.5f}, {0, 0}, {400, 300});
    RectTransform& fill = Add("fill", &panel.gameObject());
    fill.Stretch({10, 10}, {-10, -10});
    RectTransform& badge = Add("badge", &canvas->gameObject());
    badge.Place({1, 1}, {0, 0}, {50, 50});  // pinned to the top-right corner
    ExpectNear(fill.Size(), {380, 280});

    panel.SetSizeDelta({600, 300});
    ExpectNear(fill.Size(), {580, 280});

    // A wider window: the canvas stays 1080 wide and gets shorter; the badge stays in its corner.
    scene.screen() = {600, 800};
    scene.Tick(0.016f);
    ExpectNear(canvas->rectTransform().Size(), {1080, 1440});
    ExpectNear(ScreenOf(badge.gameObject()), {600, 0});
}

TEST_F(RectLayoutTest, DirectMovesAreReadBackAndReparentingKeepsTheFields) {
    RectTransform& a = Add("a", &canvas->gameObject());
    a.Place({0, 0}, {100, 100}, {200, 200});
    RectTransform& b = Add("b", &canvas->gameObject());
    b.Place({1, 1}, {-100, -100}, {200, 200});
    RectTransform& item = Add("item", &a.gameObject());
    item.Place({0.5f, 0.5f}, {0, 0}, {20, 20});

    // A tween of the local position moves the object; anchoredPosition follows.
    item.gameObject().transform().localPosition.x += 30.0f;
    ExpectNear(item.anchoredPosition(), {30, 0});

    // Under a new parent the rect fields win: same anchored position, new place.
    item.gameObject().SetParent(&b.gameObject());
    ExpectNear(item.anchoredPosition(), {30, 0});
    const engine::Vec3 local = item.gameObject().transform().localPosition;
    ExpectNear({local.x, local.y}, {-70, -100});  // b's centre is (-100, -100) from its top-right pivot

    // A stretched panel moved under a bigger parent grows, and so do its children.
    RectTransform& small = Add("small", &canvas->gameObject());
    small.Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    RectTransform& panel = Add("panel", &small.gameObject());
    panel.Stretch();
    RectTransform& inner = Add("inner", &panel.gameObject());
    inner.Stretch({10, 10}, {-10, -10});
    ExpectNear(inner.Size(), {80, 80});
    panel.gameObject().SetParent(&canvas->gameObject());
    ExpectNear(inner.Size(), {1060, 1900});
}

TEST_F(RectLayoutTest, ColliderOnAnInterfaceObjectIsFoundAtThePointersWorldPoint) {
    RectTransform& button = Add("button", &canvas->gameObject());
    button.Place({0, 0}, {0, 0}, {216, 192});  // bottom-left corner of the screen, 1/5 × 1/10
    button.gameObject().SetTag("UiObject");
    auto& collider = button.gameObject().AddComponent<engine::Collider2D>();
    collider.size = button.Size();
    collider.offset = button.rect().center();
    // A world collider under it, farther from the camera.
    GameObject& board = scene.CreateObject("board");
    board.transform().localPosition = {2.0f, -1.0f, 0.0f};
    board.AddComponent<engine::Collider2D>().size = {100.0f, 100.0f};

    const auto hitAt = [&](Vec2 screen) { return scene.Raycast2D(camera->ScreenToWorld(screen)); };
    EXPECT_EQ(hitAt({50, 900}), &collider);                      // inside the button
    EXPECT_EQ(hitAt({120, 900})->gameObject().name(), "board");  // right of it (108 px wide)
    EXPECT_EQ(hitAt({50, 850})->gameObject().name(), "board");   // above it (96 px tall)
}

}  // namespace
