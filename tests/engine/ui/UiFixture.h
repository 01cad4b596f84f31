// A scene with a camera, an event system and one canvas, and synthetic pointer frames.
#pragma once

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace uitest {

constexpr float FRAME = 1.0f / 60.0f;

class UiScene {
public:
    // 540 × 960 pixels: half a pixel per interface unit, so unit and pixel mix-ups show.
    UiScene() {
        scene.screen() = {540, 960};
        engine::GameObject& cam = scene.CreateObject("Camera");
        cam.transform().localPosition = {0.0f, 0.0f, -10.0f};
        cam.AddComponent<engine::Camera>().orthographicSize = 8.0f;
        events = &scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        canvas = &NewCanvas("Canvas", 0);
    }

    engine::Canvas& NewCanvas(const std::string& name, int sortOrder) {
        engine::GameObject& o = scene.CreateObject(name);
        auto& c = o.AddComponent<engine::Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    // An object with a rect centred at `centre` (interface units from the canvas centre).
    engine::RectTransform& Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 centre,
                                engine::Vec2 size) {
        engine::GameObject& o = scene.CreateObject(name, parent ? parent : &canvas->gameObject());
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.Place({0.5f, 0.5f}, centre, size);
        return rt;
    }
    engine::Image& Panel(const std::string& name, engine::GameObject* parent, engine::Vec2 centre, engine::Vec2 size) {
        return Rect(name, parent, centre, size).gameObject().AddComponent<engine::Image>();
    }

    // A vertical list in a view 600 x 500 units at the centre: `rows` rows of 100 units from the
    // top of its content (row 0 at the top of the view, rows 0 to 4 shown), each with a button.
    struct RowList {
        engine::ScrollRect* scroll = nullptr;
        engine::RectTransform* content = nullptr;
        std::vector<engine::Button*> buttons;
    };
    RowList Rows(int rows) {
        RowList list;
        engine::Image& view = Panel("list", nullptr, {0, 0}, {600, 500});
        list.scroll = &view.gameObject().AddComponent<engine::ScrollRect>();
        list.scroll->horizontal = false;
        const float height = 100.0f * rows;
        list.content = &Rect("content", &view.gameObject(), {0, 0}, {600, height});
        list.content->SetAnchors({0, 1}, {1, 1})
            .SetPivot({0.5f, 1})
            .SetSizeDelta({0, height})
            .SetAnchoredPosition({0, 0});
        list.scroll->SetContent(list.content);
        for (int i = 0; i < rows; ++i) {
            engine::Image& row = Panel("row" + std::to_string(i), &list.content->gameObject(), {0, 0}, {600, 90});
            row.rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1}).SetAnchoredPosition({0, -50.0f - 100.0f * i});
            list.buttons.push_back(&row.gameObject().AddComponent<engine::Button>());
        }
        return list;
    }

    // Screen pixel of an interface point (units from the canvas centre).
    engine::Vec2 At(engine::Vec2 units) const { return {270.0f + units.x * 0.5f, 480.0f - units.y * 0.5f}; }

    void Frame() {
        scene.Tick(FRAME);
        scene.input().BeginFrame();
    }
    void Press(engine::Vec2 units) {
        auto& in = scene.input();
        in.pointer = At(units);
        in.pointerPressed = true;
        in.pointerHeld = true;
        Frame();
    }
    void MoveTo(engine::Vec2 units) {
        scene.input().pointer = At(units);
        Frame();
    }
    void Release(engine::Vec2 units) {
        auto& in = scene.input();
        in.pointer = At(units);
        in.pointerHeld = false;
        in.pointerReleased = true;
        Frame();
    }
    void Tap(engine::Vec2 units) {
        Press(units);
        Release(units);
    }

    engine::Scene scene;
    engine::EventSystem* events = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace uitest
