// A whole stage drawn small, as interface chips: for the lists and windows that show stages.
#pragma once

#include "core/rules/StageDataModel.h"
#include "engine/Component.h"
#include "engine/Resources.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class StageAreaView : public engine::Component {
public:
    // The board's floor look with its rim, in tiles, as the play screen draws it.
    static constexpr float FLOOR_TILES_X = 5.5f;
    static constexpr float FLOOR_TILES_Y = 8.5f;
    // The part of the frame's width and height that its border takes on each side.
    static constexpr float FRAME_BORDER = 0.04f;

    // What the builder hands in; the constructor names any part left empty.
    struct Refs {
        engine::RectTransform* floor = nullptr;  // the board's floor and rim, sized by Setup
        engine::GameObject* chips = nullptr;     // the chips' parent, over the floor
        engine::Template chipTemplate;           // a view-only chip carrying BaseMapChipUiView
    };
    explicit StageAreaView(Refs refs);

    // The floor fitted inside the frame's border, and every chip of `sd` on its tile.
    void Setup(const StageDataModel& sd);
    // The side of one tile in the miniature, in interface units.
    float TileSize() const;

private:
    Refs _refs;
};
