// The world half of the scene: camera, backdrop, stage areas, and the piece and trap templates.
#include "app/scene/SceneParts.h"

#include "core/BlockCharacterModel.h"
#include "core/LockTrapModel.h"
#include "core/NumberCharacterModel.h"
#include "core/NumberCharacterView.h"
#include "core/SpriteEffectModel.h"
#include "core/StageController.h"
#include "core/SwitchBlockTrapModel.h"
#include "core/ZeroTrapModel.h"
#include "core/rules/Define.h"
#include "core/rules/Proc.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "flow/BackgroundController.h"
#include "flow/CameraController.h"
#include "looks/LookNames.h"

namespace scene_parts {
namespace {

// The board is centred: on a 9:16 screen that leaves 2.4 tiles above it for the stage name and
// the step counts and 2.4 below for the play buttons.
constexpr engine::Vec3 PLAY_AREA_POSITION{0.0f, 0.0f, 0.0f};
// Children of a piece are drawn just in front of its body.
constexpr float FRONT = -0.01f;

// Adds a child with a sprite renderer to the parent. The depth comes from frontness alone and
// position.z is ignored, so a caller that needs another depth must pass it as the last argument.
engine::GameObject& Sprite(engine::GameObject& parent, const char* name, const std::string& sprite, engine::Vec2 size,
                           engine::Vec3 position, float frontness = FRONT) {
    engine::GameObject& child =
        parent.AddChild(parent.scene().CreateDetached(name), {position.x, position.y, frontness});
    auto& renderer = child.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    return child;
}

// The returned template keeps a reference to ctx and runs later, each time a trail is made, so the
// context must outlive it. The same holds for the other templates here that capture ctx.
engine::Template TrailTemplate(GameContext& ctx) {
    return [&ctx](engine::Scene& scene) {
        auto trail = scene.CreateDetached("Trail");
        trail->AddComponent<SpriteEffectModel>(ctx).Bind({.streakTemplate = [](engine::Scene& s) {
            auto streak = s.CreateDetached("Streak");
            auto& renderer = streak->AddComponent<engine::SpriteRenderer>();
            renderer.sprite = LookNames::STREAK;
            streak->AddComponent<SpriteEffectLinearView>();
            return streak;
        }});
        return trail;
    };
}

// Returns a recipe that builds a fresh piece on each call: body sprite, model, view, trail and
// lock, then the number parts if asked for. The name and body are kept as pointers, so their text
// must last as long as the template; the callers pass literals and LookNames constants.
template <class Model, class View>
engine::Template PieceTemplate(GameContext& ctx, const char* name, const char* body, bool hasNumber) {
    return [&ctx, name, body, hasNumber](engine::Scene& scene) {
        auto piece = scene.CreateDetached(name);
        auto& renderer = piece->AddComponent<engine::SpriteRenderer>();
        renderer.sprite = body;
        piece->AddComponent<Model>();
        auto& view = piece->AddComponent<View>(ctx);
        view._trailTemplate = TrailTemplate(ctx);
        // At 2 * FRONT, which is -0.02, the lock lies in front of the eye, sign and figures at
        // -0.01. It starts inactive.
        view._lock = &Sprite(*piece, "Lock", LookNames::PIECE_LOCK, {1.0f, 1.0f}, {}, 2 * FRONT);
        view._lock->SetActive(false);
        // This is an ordinary run-time test, so the lines below are compiled for blocks too: any
        // View used here must bind to NumberCharacterView& and have these members, even when
        // hasNumber is false.
        if (!hasNumber) return piece;
        UseNumberLooks(view);
        view._eye = &Sprite(*piece, "Eye", LookNames::FACES[0], {0.56f, 0.3f}, {0.0f, 0.17f, 0.0f});
        view._sign = &Sprite(*piece, "Sign", LookNames::PIECE_SIGN_PLUS, {0.24f, 0.24f}, {-0.3f, 0.3f, 0.0f});
        // Fig1 spans x -0.15 to 0.15 and overlaps both Fig2 (-0.28 to 0.02) and Fig3 (-0.02 to
        // 0.28) at the same depth, so showing it with them would draw digits over each other. The
        // infinity sign takes the same place.
        view._fig1 = &Sprite(*piece, "Fig1", LookNames::DIGITS[0], {0.3f, 0.42f}, {0.0f, -0.14f, 0.0f});
        view._fig2 = &Sprite(*piece, "Fig2", LookNames::DIGITS[0], {0.3f, 0.42f}, {-0.13f, -0.14f, 0.0f});
        view._fig3 = &Sprite(*piece, "Fig3", LookNames::DIGITS[0], {0.3f, 0.42f}, {0.13f, -0.14f, 0.0f});
        view._infinity = &Sprite(*piece, "Infinity", LookNames::PIECE_INFINITY, {0.5f, 0.3f}, {0.0f, -0.14f, 0.0f});
        return piece;
    };
}

// Here the model is given the context, whereas in a piece the view is. A trap has no children and
// leaves its renderer's size at the default.
template <class Model>
engine::Template TrapTemplate(GameContext& ctx, const char* name, const char* sprite) {
    return [&ctx, name, sprite](engine::Scene& scene) {
        auto trap = scene.CreateDetached(name);
        trap->AddComponent<engine::SpriteRenderer>().sprite = sprite;
        trap->AddComponent<Model>(ctx);
        return trap;
    };
}

// Every board, built-in or built from a layout (which starts from the empty board of level 0),
// gets its floor: behind the traps, in front of the backdrop.
void AddBoardFloors(engine::Scene& scene) {
    for (int level = 0; level <= Define::STAGE_MAX_LEVEL; ++level) {
        const std::string name = Proc::MainStageResourceName(level);
        const engine::Template* found = scene.resources().FindTemplate(name);
        // Levels without a registered template are skipped, so boards have to be registered before
        // this runs or they get no floor.
        if (!found) continue;
        // The new template replaces the old one under the same name, so it holds its own copy of
        // the old one to call, not the pointer found. Running this function twice would wrap a
        // board twice and give it two floors.
        scene.resources().RegisterTemplate(name, [source = *found](engine::Scene& s) {
            auto board = source(s);
            // The floor's depth goes in as the last argument, since Sprite takes only x and y from
            // the position.
            Sprite(*board, "Floor", LookNames::BOARD_FLOOR, {LookNames::BOARD_FLOOR_W, LookNames::BOARD_FLOOR_H}, {},
                   Define::Z_ORDER_GROUND + 0.5f);
            return board;
        });
    }
}

}  // namespace

// Fills the view's sprite tables for bodies, signs, digits and faces. Digit d is stored at index
// d, and the face list is replaced, not added to, so a second call leaves the same result.
void UseNumberLooks(NumberCharacterView& view) {
    view._bodyPlusSp = LookNames::PIECE_BODY_PLUS;
    view._bodyZeroSp = LookNames::PIECE_BODY_ZERO;
    view._bodyMinusSp = LookNames::PIECE_BODY_MINUS;
    view._signPlusSp = LookNames::PIECE_SIGN_PLUS;
    view._signZeroSp = LookNames::PIECE_SIGN_ZERO;
    view._signMinusSp = LookNames::PIECE_SIGN_MINUS;
    for (int d = 0; d < 10; ++d) view._numberSpAry[static_cast<size_t>(d)] = LookNames::DIGITS[d];
    view._eyeSpAry.assign(std::begin(LookNames::FACES), std::end(LookNames::FACES));
}

// Pairs each kind of piece and trap with its model, view and first sprite. Nothing is built yet:
// the objects appear when a template is called with a scene. A number starts with the plus body
// and the first digit sprite.
StageTemplates BoardTemplates(GameContext& ctx) {
    StageTemplates t;
    t.number =
        PieceTemplate<NumberCharacterModel, NumberCharacterView>(ctx, "Number", LookNames::PIECE_BODY_PLUS, true);
    t.block = PieceTemplate<BlockCharacterModel, BlockCharacterView>(ctx, "Block", LookNames::BLOCK, false);
    t.bolt = TrapTemplate<LockTrapModel>(ctx, "Bolt", LookNames::BOLT);
    t.switchBlock = TrapTemplate<SwitchBlockTrapModel>(ctx, "Switch", LookNames::SWITCH_OFF);
    t.zero = TrapTemplate<ZeroTrapModel>(ctx, "Zero", LookNames::ZERO_TRAP);
    return t;
}

void BuildCameraAndBackdrop(GameContext& ctx, engine::Scene& scene) {
    auto camera = scene.CreateDetached("Camera");
    camera->transform().localPosition = {0.0f, 0.0f, Define::Z_ORDER_CAMERA};
    auto& cam = camera->AddComponent<engine::Camera>();
    camera->AddComponent<CameraController>(ctx).Bind({.mainCamera = &cam});
    // The camera is completed and bound while detached, then handed to the scene; after this move
    // the local camera must not be used again.
    scene.Adopt(std::move(camera), nullptr, {0.0f, 0.0f, Define::Z_ORDER_CAMERA});

    auto background = scene.CreateDetached("Background");
    auto& controller = background->AddComponent<BackgroundController>(ctx);
    BackgroundController::Refs refs;
    // The effect and square template are put in the refs before Bind passes them to the
    // controller; the squares are made from the template later.
    refs.effect = &background->AddChild(scene.CreateDetached("Squares"));
    refs.squareTemplate = [&ctx](engine::Scene& s) {
        auto square = s.CreateDetached("Square");
        auto& renderer = square->AddComponent<engine::SpriteRenderer>();
        renderer.sprite = LookNames::BG_SQUARE;
        renderer.size = {1.5f, 1.5f};
        square->AddComponent<SquareEffectView>(ctx);
        return square;
    };
    controller.Bind(refs);
    // The sign column floats along the left edge, behind everything.
    engine::GameObject& column = background->AddChild(scene.CreateDetached("Signs"), {-3.05f, 0.0f, -1.0f});
    auto& signs = column.AddComponent<SignsView>(ctx);
    SignsView::Refs signRefs;
    // Sixteen signs, plus on even and minus on odd indices, 1.6 apart from the bottom up: sign 0
    // is at y = -12, sign 1 at -10.4 and sign 15 at 12. The list given to the view keeps that
    // order.
    for (int i = 0; i < 16; ++i) {
        const bool plus = i % 2 == 0;
        engine::GameObject& sign =
            Sprite(column, plus ? "Plus" : "Minus", plus ? LookNames::BG_SIGN_PLUS : LookNames::BG_SIGN_MINUS,
                   {0.7f, 0.7f}, {0.0f, -12.0f + 1.6f * static_cast<float>(i), 0.0f}, 0.0f);
        // Faint on purpose of being backdrop: an alpha of 0.22 lets most of what is behind show
        // through.
        sign.GetComponent<engine::SpriteRenderer>()->color.a = 0.22f;
        signRefs.signAry.push_back(&sign);
    }
    signs.Bind(std::move(signRefs));
    scene.Adopt(std::move(background), nullptr, {0.0f, 0.0f, Define::Z_ORDER_BACKGROUND});
}

void BuildStage(GameContext& ctx, engine::Scene& scene, const StageTemplates& templates) {
    auto stageObject = scene.CreateDetached("Stage");
    auto& stage = stageObject->AddComponent<StageController>(ctx);
    stage._templates = templates;
    // The play and edit areas share one position, so a board in either lies in the same place on
    // screen.
    stage._playArea = &stageObject->AddChild(scene.CreateDetached("PlayArea"), PLAY_AREA_POSITION);
    stage._editArea = &stageObject->AddChild(scene.CreateDetached("EditArea"), PLAY_AREA_POSITION);
    stage._editStage = &BuildEditStage(ctx, *stage._editArea);
    scene.Adopt(std::move(stageObject), nullptr, {0.0f, 0.0f, Define::Z_ORDER_MAIN_STAGE});
    // Has to come before AddBoardFloors, which wraps the board templates it finds already
    // registered.
    RegisterMainStageResources(scene, ctx, templates);
    AddBoardFloors(scene);
}

}  // namespace scene_parts
