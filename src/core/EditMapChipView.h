// The look of a chip on the editor's board: a number piece, a block or a trap, lighter and
// larger while it is dragged, with the breathing corners while it is selected.
#pragma once

#include <string>

#include "core/NumberCharacterView.h"
#include "core/rules/StageDataModel.h"

namespace engine {
class GameObject;
}

class EditMapChipView : public NumberCharacterView {
public:
    using NumberCharacterView::NumberCharacterView;

    // Scene references: the face group and the number group of a number piece, the selection
    // marker; the sprites of the other kinds, and of the traps while dragged.
    engine::GameObject* _fase = nullptr;
    engine::GameObject* _number = nullptr;
    engine::GameObject* _selectedCorner = nullptr;
    std::string _characterBlockSp, _trapBoltSp, _trapSwitchSp, _trapZeroSp;
    std::string _trapBoltMapChipSp, _trapSwitchMapChipSp, _trapZeroMapChipSp;

    void Setup(const StageDataModel::MapData& mapData);
    void StartDrag();
    void EndDrag();
    void IsSelected(bool f);

private:
    static constexpr float _ALPHA_NORMAL = 1.0f;
    static constexpr float _ALPHA_DRAG = 0.8f;
    static constexpr float _SCALE_NORMAL = 1.0f;
    static constexpr float _SCALE_DRAG = 1.8f;

    void _SetBody(const std::string& sprite);
    const std::string& _Body() const;
};

namespace Proc {
// Sets the alpha of every sprite on obj and below it, keeping their colours.
void SetColorAlphaAllChildren(engine::GameObject* obj, float alpha);
}  // namespace Proc
