// A builder that leaves a scene reference of an editor model empty stops the game at the bind,
// before the object enters the scene, and the log names the model and every missing member.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "base/Log.h"
#include "core/EditStageController.h"
#include "editor/ChipControlRefs.h"
#include "editor/DetailWindowModel.h"
#include "editor/EditCanvasModel.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/GameServices.h"
#include "support/IncompleteBind.h"

namespace {

// Runs setups that each leave something out and expects every one to abort with a log that matches
// its pattern. A case builds what it needs inside its own function, then binds an editor model or
// checks a set of shared references. The pattern names the model and the members to look for, in
// the order they are reported. The threadsafe style starts the test program afresh for a death
// check, so the code before the check runs again in the child process.
TEST(EditorSceneRefsDeathTest, AnIncompleteBindAbortsNamingWhatIsMissing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameServices game{"", 1};
    const std::vector<testsupport::IncompleteBind> cases = {
        {"board without a chip template",
         [] {
             engine::Scene scene;
             engine::GameObject& stage = scene.CreateObject("EditStage");
             // The parent is given and the template function left empty.
             stage.AddComponent<EditStageController>().Bind({&scene.CreateObject("MapChips", &stage), {}});
         },
         "EditStageController left mapChipTemplate empty"},
        {"edit screen with nothing",
         [&game] {
             engine::Scene scene;
             scene.CreateDetached("EditCanvas")->AddComponent<EditCanvasModel>(game.Context()).Bind({});
         },
         "EditCanvasModel left playButton empty.*EditCanvasModel left beltEntryTemplate empty"},
        {"detail window with its modes only",
         [&game] {
             engine::Scene scene;
             auto root = scene.CreateDetached("DetailWindow");
             DetailWindowModel::Refs refs;
             // One object serves for all three modes, since only the references still empty matter
             // here; the pointers do not own it.
             refs.numberMode = refs.blockMode = refs.trapMode = root.get();
             root->AddComponent<DetailWindowModel>(game.Context()).Bind(refs);
         },
         "DetailWindowModel left deleteButton empty"},
        {"shared chip controls without their sprites", [] { ChipControlRefs().Require("TemplateWindowModel"); },
         "TemplateWindowModel left arrowButtonL02 empty.*TemplateWindowModel left signZeroSp empty"},
    };
    testsupport::ExpectEachAbortsNamingWhatIsMissing(cases);
}

}  // namespace
