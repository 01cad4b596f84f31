// Page base: the button grids of the stage and edit pages.
#include "ui/menu/AbstractPageModel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

std::vector<engine::GameObject*> AbstractPageModel::FillGrid(engine::ScrollRect& scroll, const engine::Template& source,
                                                             int count, int columns, engine::Vec2 cell,
                                                             const std::string& prefix) {
    engine::RectTransform& content = *scroll.content();
    const int rows = (count + columns - 1) / columns;
    content.SetHeight(cell.y * static_cast<float>(rows));
    const float firstColumn = -0.5f * static_cast<float>(columns - 1);
    std::vector<engine::GameObject*> buttons;
    for (int i = 0; i < count; ++i) {
        const int c = i % columns;
        const int r = i / columns;
        engine::GameObject& button = scene().Instantiate(source, &content.gameObject());
        button.SetName(prefix + std::to_string(i + 1));
        // In the content's own coordinates, whose origin is its top centre (its pivot): the
        // button's centre is anchored there, so its anchored position is that point.
        button.GetComponent<engine::RectTransform>()
            ->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f})
            .SetPivot({0.5f, 0.5f})
            .SetAnchoredPosition(
                {cell.x * (firstColumn + static_cast<float>(c)), -cell.y * (static_cast<float>(r) + 0.5f)});
        buttons.push_back(&button);
    }
    return buttons;
}
