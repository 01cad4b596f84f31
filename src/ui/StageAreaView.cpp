// Stage miniature.
#include "ui/StageAreaView.h"

#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "ui/BaseMapChipUiView.h"

void StageAreaView::Setup(const StageDataModel& sd) {
    engine::GameObject& area = gameObject();
    for (const auto& child : area.children()) scene().Destroy(child.get());
    const auto* areaRect = area.GetComponent<engine::RectTransform>();
    const float g = areaRect->Size().x / static_cast<float>(Define::STAGE_TILE_NUM_X);
    const auto& cells = sd.MapDataAry();
    for (int i = 0; i < Define::STAGE_CELL_NUM; ++i) {
        const StageDataModel::MapData& cell = cells[static_cast<size_t>(i)];
        if (cell.type == StageDataModel::MAP_TYPE::NONE) continue;
        engine::GameObject& chip = scene().Instantiate(_chipTemplate, &area);
        chip.GetComponent<BaseMapChipUiView>()->Setup(cell);
        auto* rect = chip.GetComponent<engine::RectTransform>();
        const float scale = g / rect->Size().x;
        chip.transform().localScale = {scale, scale, 1.0f};
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({g * static_cast<float>(i % Define::STAGE_TILE_NUM_X - 2),
                                   g * (static_cast<float>(i / Define::STAGE_TILE_NUM_X) - 3.5f)});
    }
}
