// Credit line.
#include "social/CreditListView.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/BaseMapChipUiView.h"

void CreditListView::Setup(const std::string& text, float size, engine::Color color, bool isMy, ICON icon,
                           bool isEven) {
    if (_myBackground) _myBackground->SetActive(isMy);
    if (auto* t = _creditText ? _creditText->GetComponent<engine::Text>() : nullptr) {
        t->text = text;
        t->maxSize = size;
        t->color = color;
    }
    const bool shown = icon != ICON::NONE;
    for (engine::GameObject* chip : {_leftMapChip, _rightMapChip}) {
        if (chip) chip->SetActive(shown);
    }
    if (!shown) return;
    // Down the cast list the -1 piece swaps sides from line to line.
    const int eye = static_cast<int>(icon);
    const auto eyeType = static_cast<BaseMapChipUiView::EYE_TYPE>(eye >= 1 && eye <= 6 ? eye : 0);
    const auto setup = [eyeType](engine::GameObject* chip, int number) {
        auto* view = chip ? chip->GetComponent<BaseMapChipUiView>() : nullptr;
        if (!view) return;
        view->SetupEye(eyeType);
        view->Setup(StageDataModel::MapData{StageDataModel::MAP_TYPE::NUMBER, false, number});
    };
    setup(_leftMapChip, isEven ? -1 : 0);
    setup(_rightMapChip, isEven ? 0 : -1);
}
