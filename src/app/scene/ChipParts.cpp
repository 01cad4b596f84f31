// The view-only chip that stage miniatures and lists show, built from the piece looks.
#include "app/scene/SceneParts.h"

#include "app/scene/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "looks/LookNames.h"
#include "ui/BaseMapChipUiView.h"
#include "ui/StageAreaView.h"

namespace scene_parts {

// Builds a small picture of a stage, and the factory that makes the chips shown in it. The picture
// does not create chips itself: it hands the factory to its view as a template, then sets the view
// up with an empty stage model. Images made here have raycastTarget off, so they never take a
// touch from what lies around or beneath them.
engine::GameObject& StagePicture(GameContext& ctx, engine::GameObject& parent, engine::Vec2 anchor,
                                 engine::Vec2 position, engine::Vec2 size) {
    using namespace ui_build;
    engine::GameObject& area = Node(parent, "StageArea", anchor, position, size);
    AddImage(area, LookNames::UI_PANEL_INNER, {1, 1, 1, 0.6f}).raycastTarget = false;
    StageAreaView::Refs refs;
    engine::GameObject& floor = Node(area, "Floor", {0.5f, 0.5f});
    AddImage(floor, LookNames::BOARD_FLOOR).raycastTarget = false;
    refs.floor = &RectOf(floor);
    refs.chips = &Fill(area, "Chips");
    refs.chipTemplate = MapChipTemplate(ctx);
    // The view takes its references in the constructor, so refs must be complete before this line.
    auto& view = area.AddComponent<StageAreaView>(refs);
    view.Setup(StageDataModel());  // the empty board until a stage is shown
    return area;
}

// Returns a factory, not a chip: a call makes a new detached chip that the caller must adopt. ctx
// is captured by reference and has to outlive the template.
engine::Template MapChipTemplate(GameContext& ctx) {
    return [&ctx](engine::Scene& scene) {
        using namespace ui_build;
        // 150 units: one tile of the play screen, so the piece looks keep their proportions.
        auto chip = scene.CreateDetached("Chip");
        chip->AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {}, {150, 150});
        AddImage(*chip, LookNames::PIECE_BODY_PLUS).raycastTarget = false;
        BaseMapChipUiView::Looks looks;
        looks.characterPlusSp = LookNames::PIECE_BODY_PLUS;
        looks.characterZeroSp = LookNames::PIECE_BODY_ZERO;
        looks.characterNegativeSp = LookNames::PIECE_BODY_MINUS;
        looks.characterBlockSp = LookNames::BLOCK;
        looks.trapBoltSp = LookNames::BOLT;
        looks.trapSwitchSp = LookNames::SWITCH_OFF;
        looks.trapZeroSp = LookNames::ZERO_TRAP;
        looks.signPlusSp = LookNames::PIECE_SIGN_PLUS;
        looks.signZeroSp = LookNames::PIECE_SIGN_ZERO;
        looks.signMinusSp = LookNames::PIECE_SIGN_MINUS;
        looks.eyeSpAry.assign(std::begin(LookNames::FACES), std::end(LookNames::FACES));
        // Offsets count from the chip's centre, so {-45, 45} puts the sign 45 left and 45 up. The
        // helper is used only before the chip is returned, which keeps its reference to the local
        // valid.
        auto part = [&chip](const char* name, engine::Vec2 at, engine::Vec2 size,
                            const char* sprite) -> engine::Image& {
            engine::Image& image = AddImage(Node(*chip, name, {0.5f, 0.5f}, at, size), sprite);
            image.raycastTarget = false;
            return image;
        };
        BaseMapChipUiView::Refs refs;
        refs.eye = &part("Eye", {0, 26}, {84, 45}, LookNames::FACES[0]);
        refs.sign = &part("Sign", {-45, 45}, {36, 36}, LookNames::PIECE_SIGN_PLUS);
        refs.infinity = &part("Infinity", {0, -21}, {75, 45}, LookNames::PIECE_INFINITY).gameObject();
        refs.lock = &part("Lock", {}, {150, 150}, LookNames::PIECE_LOCK).gameObject();
        refs.numberText = &AddText(Node(*chip, "Number", {0.5f, 0.5f}, {0, -24}, {140, 70}), "0", 64, DARK_BROWN);
        // looks is moved from here, so nothing may read it afterwards.
        chip->AddComponent<BaseMapChipUiView>(ctx, refs, std::move(looks));
        return chip;
    };
}

}  // namespace scene_parts
