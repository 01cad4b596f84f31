// Credit line.
#include "social/CreditListView.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Text.h"
#include "ui/BaseMapChipUiView.h"

// Fills in the parts of one credit line that Bind has stored, so Bind must come before Setup.
// Setup sets the text and the highlight for every line, then goes on to the two pieces only when
// the line has an icon.
void CreditListView::Bind(const Refs& refs) {
    engine::RequireRefs("CreditListView", {{"myBackground", refs.myBackground},
                                           {"creditText", refs.creditText},
                                           {"leftMapChip", refs.leftMapChip},
                                           {"rightMapChip", refs.rightMapChip}});
    _refs = refs;
}

void CreditListView::Setup(const std::string& text, float size, engine::Color color, bool isMy, ICON icon,
                           bool isEven) {
    _refs.myBackground->SetActive(isMy);
    engine::Text& t = *_refs.creditText;
    t.text = text;
    t.maxSize = size;
    t.color = color;
    const bool shown = icon != ICON::NONE;
    // Runs before the early return, so that a line without an icon hides both pieces.
    for (BaseMapChipUiView* chip : {_refs.leftMapChip, _refs.rightMapChip}) chip->gameObject().SetActive(shown);
    if (!shown) return;
    // Down the cast list the -1 piece swaps sides from line to line.
    const int eye = static_cast<int>(icon);
    // The icon's number is used directly as the eye type, so the two enums must keep the same
    // order for 1 to 6; other values fall back to 0.
    const auto eyeType = static_cast<BaseMapChipUiView::EYE_TYPE>(eye >= 1 && eye <= 6 ? eye : 0);
    const auto setup = [eyeType](BaseMapChipUiView& view, int number) {
        view.SetupEye(eyeType);
        view.Setup(StageDataModel::MapData{StageDataModel::MAP_TYPE::NUMBER, false, number});
    };
    setup(*_refs.leftMapChip, isEven ? -1 : 0);
    setup(*_refs.rightMapChip, isEven ? 0 : -1);
}
