// A builder that leaves a scene reference of a window empty stops the game there, and the log
// names the window and every missing member: at the bind, or for the frame as the window enters
// the scene.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameServices.h"
#include "support/IncompleteBind.h"
#include "ui/windows/MessageWindowModel.h"

namespace {

TEST(WindowSceneRefsDeathTest, AnIncompleteWindowAbortsNamingWhatIsMissing) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameServices game{"", 1};
    const std::vector<testsupport::IncompleteBind> cases = {
        {"message window with its text only",
         [&game] {
             engine::Scene scene;
             auto root = scene.CreateDetached("MessageWindow");
             MessageWindowModel::Refs refs;
             refs.messageText = &root->AddComponent<engine::Text>();
             root->AddComponent<MessageWindowModel>(game.Context()).Bind(refs);
         },
         "MessageWindowModel left oneMode empty.*MessageWindowModel left twoCancelButton empty"},
        {"frame without its close button",
         [&game] {
             engine::Scene scene;
             auto root = scene.CreateDetached("NoCloseWindow");
             auto& window = root->AddComponent<BaseWindowModel>(game.Context());
             window.SetWindowArea(root->AddComponent<engine::RectTransform>());
             scene.Adopt(std::move(root), nullptr);
         },
         "NoCloseWindow left closeButton empty"},
    };
    testsupport::ExpectEachAbortsNamingWhatIsMissing(cases);
}

}  // namespace
