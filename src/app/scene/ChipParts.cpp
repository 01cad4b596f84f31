// The view-only chip that stage miniatures and lists show, built from the piece looks.
#include "app/scene/SceneParts.h"

#include "app/scene/UiBuild.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "looks/LookNames.h"
#include "ui/BaseMapChipUiView.h"

namespace scene_parts {

engine::Template MapChipTemplate(GameContext& ctx) {
    return [&ctx](engine::Scene& scene) {
        using namespace ui_build;
        // 150 units: one tile of the play screen, so the piece looks keep their proportions.
        auto chip = scene.CreateDetached("Chip");
        chip->AddComponent<engine::RectTransform>().Place({0.5f, 0.5f}, {}, {150, 150});
        AddImage(*chip, LookNames::PIECE_BODY_PLUS).raycastTarget = false;
        auto& view = chip->AddComponent<BaseMapChipUiView>(ctx);
        view._characterPlusSp = LookNames::PIECE_BODY_PLUS;
        view._characterZeroSp = LookNames::PIECE_BODY_ZERO;
        view._characterNagativeSp = LookNames::PIECE_BODY_MINUS;
        view._characterBlockSp = LookNames::BLOCK;
        view._trapBoltSp = LookNames::BOLT;
        view._trapSwitchSp = LookNames::SWITCH_OFF;
        view._trapZeroSp = LookNames::ZERO_TRAP;
        view._signPlusSp = LookNames::PIECE_SIGN_PLUS;
        view._signZeroSp = LookNames::PIECE_SIGN_ZERO;
        view._signMinusSp = LookNames::PIECE_SIGN_MINUS;
        view._eyeSpAry.assign(std::begin(LookNames::FACES), std::end(LookNames::FACES));
        auto part = [&chip](const char* name, engine::Vec2 at, engine::Vec2 size,
                            const char* sprite) -> engine::GameObject& {
            engine::GameObject& o = Node(*chip, name, {0.5f, 0.5f}, at, size);
            AddImage(o, sprite).raycastTarget = false;
            return o;
        };
        view._eye = &part("Eye", {0, 26}, {84, 45}, LookNames::FACES[0]);
        view._sign = &part("Sign", {-45, 45}, {36, 36}, LookNames::PIECE_SIGN_PLUS);
        view._infinity = &part("Infinity", {0, -21}, {75, 45}, LookNames::PIECE_INFINITY);
        view._lock = &part("Lock", {}, {150, 150}, LookNames::PIECE_LOCK);
        engine::GameObject& number = Node(*chip, "Number", {0.5f, 0.5f}, {0, -24}, {140, 70});
        AddText(number, "0", 64, DARK_BROWN);
        view._numberText = &number;
        return chip;
    };
}

}  // namespace scene_parts
