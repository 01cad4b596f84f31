// A builder that leaves a scene reference of a piece look or of the stage empty stops the game at
// the bind, and the log names the model and every missing member; the trail stays optional.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "base/Log.h"
#include "core/EditStageController.h"
#include "core/NumberCharacterView.h"
#include "core/StageController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "flow/GameServices.h"
#include "support/IncompleteBind.h"

namespace {

// Every part and sprite of a numbered piece, except the trail.
NumberCharacterView::Refs FullNumberRefs(engine::GameObject& piece) {
    // One object fills all the part slots and short strings fill the sprite slots, which is enough
    // for Bind to accept them. A test can then blank one member and know that nothing else is
    // missing. A member added as required must be filled here too.
    NumberCharacterView::Refs refs;
    refs.piece.lock = refs.eye = refs.sign = refs.fig1 = refs.fig2 = refs.fig3 = refs.infinity = &piece;
    refs.bodyPlusSp = refs.bodyZeroSp = refs.bodyMinusSp = "body";
    refs.signPlusSp = refs.signZeroSp = refs.signMinusSp = "sign";
    refs.eyeSpAry = {"eye"};
    // Fills each digit slot, since a single empty one is reported as a missing numberSpAry.
    refs.numberSpAry.fill("digit");
    return refs;
}

// Each case pairs a label and a function that makes a faulty bind with a pattern for the log. The
// ".*" between the names makes their order matter: a bind that reported the same members in
// another order would fail the test.
TEST(CoreSceneRefsDeathTest, AnIncompleteBindAbortsNamingWhatIsMissing) {
    // In this style GoogleTest starts the test program afresh for each death test instead of going
    // on from a plain fork, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameServices game{"", 1};
    const std::vector<testsupport::IncompleteBind> cases = {
        {"number piece with nothing",
         [&game] {
             // The scene is created inside the function, so it exists only in the process that is
             // expected to abort.
             engine::Scene scene;
             scene.CreateDetached("Number")->AddComponent<NumberCharacterView>(game.Context()).Bind({});
         },
         "NumberCharacterView left lock empty.*NumberCharacterView left infinity empty.*"
         "NumberCharacterView left numberSpAry empty"},
        {"number piece with an empty face and one digit missing",
         [&game] {
             engine::Scene scene;
             auto piece = scene.CreateDetached("Number");
             NumberCharacterView::Refs refs = FullNumberRefs(*piece);
             // The list has two entries and only the second is empty, so a check of the list's
             // size or of its first entry would not catch it.
             refs.eyeSpAry = {"eye", ""};
             // One blank digit among filled ones; the message names the array, not the index 7.
             refs.numberSpAry[7].clear();
             piece->AddComponent<NumberCharacterView>(game.Context()).Bind(refs);
         },
         "NumberCharacterView left eyeSpAry empty.*NumberCharacterView left numberSpAry empty"},
        {"block without its lock",
         [&game] {
             engine::Scene scene;
             scene.CreateDetached("Block")->AddComponent<BlockCharacterView>(game.Context()).Bind({});
         },
         "BlockCharacterView left lock empty"},
        {"stage with a play area but no templates",
         [&game] {
             engine::Scene scene;
             auto stage = scene.CreateDetached("Stage");
             // The play area is set on purpose, so the abort can come only from the empty
             // templates.
             stage->AddComponent<StageController>(game.Context()).Bind({.playArea = stage.get(), .templates = {}});
         },
         "StageController left templates.number empty.*StageController left templates.zero empty"},
        {"stage editor without its board",
         [&game] {
             engine::Scene scene;
             auto stage = scene.CreateDetached("Stage");
             // The editor parts are bound by a call of their own, so this case reaches the check
             // without a play area or templates.
             stage->AddComponent<StageController>(game.Context())
                 .BindEditor({.editArea = stage.get(), .editStage = nullptr});
         },
         "StageController left editStage empty"},
    };
    testsupport::ExpectEachAbortsNamingWhatIsMissing(cases);
}

// FullNumberRefs leaves the trail out, so this bind must pass and the animated slide must work
// without one.
TEST(CoreSceneRefsTest, APieceWithoutATrailSlidesWithoutStreaks) {
    GameServices game{"", 1};
    engine::Scene scene;
    auto detached = scene.CreateDetached("Chip");
    detached->AddComponent<engine::SpriteRenderer>();
    auto& view = detached->AddComponent<NumberCharacterView>(game.Context());
    view.Bind(FullNumberRefs(*detached));
    // Ownership of the object passes to the scene. The view reference taken earlier stays usable,
    // because the object itself does not move.
    engine::GameObject& piece = scene.Adopt(std::move(detached), nullptr);
    engine::GameObject& effects = scene.CreateObject("Effects");
    view.EffectParent(&effects);
    view.SetPos({1, 3}, 1, true);
    // 20 ticks are a third of a second, long enough for the slide to end before the position is
    // checked.
    for (int i = 0; i < 20; ++i) scene.Tick(1.0f / 60.0f);
    // The object given to EffectParent has no children after the slide, so no streak was created
    // under it.
    EXPECT_TRUE(effects.children().empty());
    // Tile (1, 3) on a board of 5 x 8 tiles centred on zero: x is 1 - 2 = -1 and y is 3 - 3.5 =
    // -0.5.
    EXPECT_EQ(piece.transform().localPosition, (engine::Vec3{-1.0f, -0.5f, 0.1f}));
}

}  // namespace
