// Shared chip controls.
#include "editor/ChipControlRefs.h"

#include <cstdlib>

#include "core/rules/BoardRules.h"
#include "editor/SelectedMapChipUiView.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/CommonButtonView.h"

using MAP_TYPE = StageDataModel::MAP_TYPE;

namespace {

// Connects the controls shared by the detail and template windows to callbacks, and shows a number
// or a trap kind on them. The struct keeps no state of the edited cell: a click goes out through
// the functions given to Wire, and the window calls ShowNumber or MarkTrap to bring the controls
// up to date. Require belongs before the other calls, which use the members without checking them.
// The lock toggles and trap chips must each have a Button on their own object, since the listeners
// attach there.
engine::Button& ButtonOf(const engine::Component& part) { return *part.gameObject().GetComponent<engine::Button>(); }

}  // namespace

// Each member is paired with its name so that a missing one can be reported by it; the sprite
// names are checked along with the pointers.
void ChipControlRefs::Require(const char* owner) const {
    engine::RequireRefs(owner, {{"lockToggleButtonNumber", lockToggleButtonNumber},
                                {"lockToggleButtonBlock", lockToggleButtonBlock},
                                {"arrowButtonL02", arrowButtonL02},
                                {"arrowButtonL01", arrowButtonL01},
                                {"arrowButtonR01", arrowButtonR01},
                                {"arrowButtonR02", arrowButtonR02},
                                {"signImage", signImage},
                                {"numberText", numberText},
                                {"infinityImage", infinityImage},
                                {"boltMapChipButton", boltMapChipButton},
                                {"switchMapChipButton", switchMapChipButton},
                                {"zeroMapChipButton", zeroMapChipButton},
                                {"signMinusSp", signMinusSp},
                                {"signPlusSp", signPlusSp},
                                {"signZeroSp", signZeroSp}});
}

// The lambdas keep their own copies of the callbacks, so the caller may pass temporaries, as
// DetailWindowModel does.
void ChipControlRefs::Wire(engine::GameObject& owner, const std::function<void(bool isNumber)>& onLock,
                           const std::function<void(int add)>& onArrow,
                           const std::function<void(MAP_TYPE)>& onTrap) const {
    ButtonOf(*lockToggleButtonNumber).onClick.Add([onLock] { onLock(true); }, &owner);
    ButtonOf(*lockToggleButtonBlock).onClick.Add([onLock] { onLock(false); }, &owner);
    // The callback gets a step and not a result: at 5, arrowButtonL02 leads DetailWindowModel to
    // ask its chip for -195.
    const std::pair<engine::Button*, int> arrows[] = {
        {arrowButtonL02, -200}, {arrowButtonL01, -1}, {arrowButtonR01, 1}, {arrowButtonR02, 200}};
    // The step is copied into the lambda because the array is gone by the time of a click.
    for (const auto& [button, add] : arrows) button->onClick.Add([onArrow, add = add] { onArrow(add); }, &owner);
    const std::pair<SelectedMapChipUiView*, MAP_TYPE> traps[] = {{boltMapChipButton, MAP_TYPE::BOLT},
                                                                 {switchMapChipButton, MAP_TYPE::SWITCH},
                                                                 {zeroMapChipButton, MAP_TYPE::ZERO}};
    for (const auto& [button, type] : traps)
        ButtonOf(*button).onClick.Add([onTrap, type = type] { onTrap(type); }, &owner);
}

void ChipControlRefs::ShowNumber(int number) const {
    // Zero has a sign image of its own. The sign is drawn apart from the figures, so -7 shows
    // signMinusSp beside "7".
    signImage->sprite = number < 0 ? signMinusSp : number == 0 ? signZeroSp : signPlusSp;
    // Figures and infinity mark exclude each other, so both are switched on every call; otherwise
    // the mark would stay after a big number becomes small.
    const bool big = BoardRules::IsBig(number);
    numberText->gameObject().SetActive(!big);
    infinityImage->SetActive(big);
    numberText->text = std::to_string(std::abs(number));
}

// A type that is no trap, such as NUMBER, leaves all three buttons unmarked.
void ChipControlRefs::MarkTrap(MAP_TYPE type) const {
    boltMapChipButton->SetSelected(type == MAP_TYPE::BOLT);
    switchMapChipButton->SetSelected(type == MAP_TYPE::SWITCH);
    zeroMapChipButton->SetSelected(type == MAP_TYPE::ZERO);
}
