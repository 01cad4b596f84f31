// The controls the detail and template windows share: the lock toggles, the number row with its
// four arrows and the three trap kinds, as the builder hands them in.
#pragma once

#include <functional>
#include <string>

#include "core/rules/StageDataModel.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class SelectedMapChipUiView;
class ToggleButtonModel;

struct ChipControlRefs {
    ToggleButtonModel* lockToggleButtonNumber = nullptr;
    ToggleButtonModel* lockToggleButtonBlock = nullptr;
    engine::Button* arrowButtonL02 = nullptr;
    engine::Button* arrowButtonL01 = nullptr;
    engine::Button* arrowButtonR01 = nullptr;
    engine::Button* arrowButtonR02 = nullptr;
    engine::Image* signImage = nullptr;
    engine::Text* numberText = nullptr;
    engine::GameObject* infinityImage = nullptr;
    SelectedMapChipUiView* boltMapChipButton = nullptr;
    SelectedMapChipUiView* switchMapChipButton = nullptr;
    SelectedMapChipUiView* zeroMapChipButton = nullptr;
    std::string signMinusSp, signPlusSp, signZeroSp;

    // Names every empty member on behalf of `owner` and aborts if there is any.
    void Require(const char* owner) const;
    // The lock toggles, the arrows (with the step each adds) and the trap kinds call back on a
    // click; `owner` holds the listeners.
    void Wire(engine::GameObject& owner, const std::function<void(bool isNumber)>& onLock,
              const std::function<void(int add)>& onArrow,
              const std::function<void(StageDataModel::MAP_TYPE)>& onTrap) const;
    // The sign and the figures of `number`, or the infinity mark for a big one.
    void ShowNumber(int number) const;
    // Marks the button of trap kind `type` and unmarks the others.
    void MarkTrap(StageDataModel::MAP_TYPE type) const;
};
