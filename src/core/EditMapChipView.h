// The look of a chip on the editor's board: a number piece, a block or a trap, lighter and
// larger while it is dragged, with the breathing corners while it is selected.
#pragma once

#include <string>

#include "core/NumberCharacterView.h"
#include "core/rules/StageDataModel.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class EditMapChipView : public NumberCharacterView {
public:
    using NumberCharacterView::NumberCharacterView;

    // What the builder hands in: the parts of a number piece (without a trail), the chip's body,
    // the face group and the number group, the selection marker; the sprites of the other kinds,
    // and of the traps while dragged. Bind names any part left empty.
    struct Refs {
        NumberCharacterView::Refs character;
        engine::SpriteRenderer* body = nullptr;
        engine::GameObject* face = nullptr;
        engine::GameObject* number = nullptr;
        engine::GameObject* selectedCorner = nullptr;
        std::string characterBlockSp, trapBoltSp, trapSwitchSp, trapZeroSp;
        std::string trapBoltMapChipSp, trapSwitchMapChipSp, trapZeroMapChipSp;
    };
    void Bind(const Refs& refs);

    void Setup(const StageDataModel::MapData& mapData);
    void StartDrag();
    void EndDrag();
    void SetSelected(bool isSelected);

private:
    static constexpr float _ALPHA_NORMAL = 1.0f;
    static constexpr float _ALPHA_DRAG = 0.8f;
    static constexpr float _SCALE_NORMAL = 1.0f;
    static constexpr float _SCALE_DRAG = 1.8f;

    // Swaps the body between the board and the dragged sprite of a trap.
    void _SwapTrapBody(bool toDragged);

    Refs _refs;
};

namespace Proc {
// Sets the alpha of every sprite on obj and below it, keeping their colours.
void SetColorAlphaAllChildren(engine::GameObject* obj, float alpha);
}  // namespace Proc
