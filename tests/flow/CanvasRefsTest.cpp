// A builder that leaves a scene reference of a screen model empty stops the game at the bind,
// before the object enters the scene, and the log names the model and every missing member.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "flow/ClearCanvasModel.h"
#include "flow/GameServices.h"
#include "flow/PlayCanvasModel.h"
#include "flow/SpriteParticleView.h"
#include "flow/TitleCanvasModel.h"
#include "flow/UiController.h"
#include "social/CreditController.h"
#include "support/IncompleteBind.h"

namespace {

// Each case is a lambda that builds one object in a scene of its own and calls Bind with something
// left out. The helper runs them one by one and looks for the abort and for the case's pattern in
// the log. In a pattern, ".*" also fixes the order, so normalMode must be named before
// switchButton.
TEST(CanvasRefsDeathTest, AnIncompleteBindAbortsNamingWhatIsMissing) {
    // In this style the child process starts the test binary afresh and runs this test again up to
    // the statement that dies, so the set-up above it must do the same thing each time.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Declared before the cases because their lambdas capture it by reference.
    GameServices game{"", 1};
    const std::vector<testsupport::IncompleteBind> cases = {
        {"play screen with nothing",
         [&game] {
             engine::Scene scene;
             scene.CreateDetached("PlayCanvas")->AddComponent<PlayCanvasModel>(game.Context()).Bind({});
         },
         "PlayCanvasModel left normalMode empty.*PlayCanvasModel left switchButton empty"},
        {"title without its loading icon",
         [&game] {
             engine::Scene scene;
             auto root = scene.CreateDetached("TitleCanvas");
             TitleCanvasModel::Refs refs;
             refs.contentArea = &root->AddComponent<engine::RectTransform>();
             // One object stands in for three references, which leaves loadingIcon as the missing
             // one.
             refs.titleLogoEn = refs.titleLogoJa = refs.tapToStartText = root.get();
             root->AddComponent<TitleCanvasModel>(game.Context()).Bind(refs);
         },
         "TitleCanvasModel left loadingIcon empty"},
        {"clear screen without its particle",
         [&game] {
             engine::Scene scene;
             scene.CreateDetached("ClearCanvas")->AddComponent<ClearCanvasModel>(game.Context()).Bind({});
         },
         "ClearCanvasModel left particleTemplate empty"},
        {"interface without its canvases",
         [&game] {
             engine::Scene scene;
             scene.CreateDetached("Ui")->AddComponent<UiController>(game.Context()).Bind({});
         },
         "UiController left screenCanvas empty.*UiController left windowCanvas empty"},
        {"particle without a sprite",
         [] {
             engine::Scene scene;
             SpriteParticleView::Refs refs;
             // With signSp filled, the message can come from squareSp alone.
             refs.signSp = "sign";
             scene.CreateDetached("Particle")->AddComponent<SpriteParticleView>().Bind(refs);
         },
         "SpriteParticleView left squareSp empty"},
        {"credits without a line",
         [&game] {
             engine::Scene scene;
             scene.CreateDetached("Credit")->AddComponent<CreditController>(game.Context()).Bind({});
         },
         "CreditController left creditListTemplate empty"},
    };
    testsupport::ExpectEachAbortsNamingWhatIsMissing(cases);
}

}  // namespace
