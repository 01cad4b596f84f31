// Stage miniature.
#include "ui/StageAreaView.h"

#include <algorithm>
#include <utility>

#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/RectTransform.h"
#include "ui/BaseMapChipUiView.h"

// Draws a stage as a miniature from interface chips. Setup clears the old chips, fits the floor
// inside the frame's border and places a chip for each filled cell, with TileSize as the one unit
// for the floor, the chip scale and the positions.
StageAreaView::StageAreaView(Refs refs) : _refs(std::move(refs)) {
    engine::RequireRefs("StageAreaView",
                        {{"floor", _refs.floor}, {"chips", _refs.chips}, {"chipTemplate", _refs.chipTemplate}});
}

// The smaller of the two fits wins, so the whole floor stays inside the border with square tiles.
// A 550 by 850 frame keeps 0.92 of each side: 506 / 5.5 = 92 and 782 / 8.5 = 92.
float StageAreaView::TileSize() const {
    const engine::Vec2 frame = gameObject().GetComponent<engine::RectTransform>()->Size();
    const float inside = 1.0f - 2.0f * FRAME_BORDER;
    return std::min(frame.x * inside / FLOOR_TILES_X, frame.y * inside / FLOOR_TILES_Y);
}

void StageAreaView::Setup(const StageDataModel& sd) {
    engine::GameObject& chips = *_refs.chips;
    for (const auto& child : chips.children()) scene().Destroy(child.get());
    const float g = TileSize();
    _refs.floor->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    _refs.floor->SetAnchoredPosition({});
    _refs.floor->SetSize({g * FLOOR_TILES_X, g * FLOOR_TILES_Y});
    const auto& cells = sd.MapDataAry();
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const StageDataModel::MapData& cell = cells[static_cast<size_t>(i)];
        if (cell.type == StageDataModel::MAP_TYPE::NONE) continue;
        engine::GameObject& chip = scene().Instantiate(_refs.chipTemplate, &chips);
        chip.GetComponent<BaseMapChipUiView>()->Setup(cell);
        auto* rect = chip.GetComponent<engine::RectTransform>();
        // Scaling by width alone keeps the chip's proportions.
        const float scale = g / rect->Size().x;
        chip.transform().localScale = {scale, scale, 1.0f};
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // Offsets run from the centre: cell 0 lands at -2 tiles, -3.5 tiles.
        rect->SetAnchoredPosition({g * static_cast<float>(i % Define::STAGE_TILE_NUM_X - 2),
                                   g * (static_cast<float>(i / Define::STAGE_TILE_NUM_X) - 3.5f)});
    }
}
