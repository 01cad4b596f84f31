// Opening a linked world stage.
#include "flow/StageLinkOpener.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "flow/MainController.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"
#include "texts/TextFormat.h"
#include "ui/ShareButtonModel.h"
#include "ui/windows/StageInfoWindowModel.h"

namespace {

// Longer than any code, short enough for one line of the message.
constexpr size_t SHOWN_CODE_LENGTH = 12;

bool IsMenu(GameContext& ctx) {
    const MainController* main = ctx.controllers.Main();
    return main && main->Phase() == MainController::PHASE::MENU;
}

}  // namespace

std::string StageLinkOpener::CodeOfFragment(const std::string& fragment) {
    const std::string prefix = ShareButtonModel::STAGE_LINK_FRAGMENT;
    return fragment.rfind(prefix, 0) == 0 ? fragment.substr(prefix.size()) : "";
}

void StageLinkOpener::Update() {
    // After the title's own start (its tap, the first account): the menu is where the window opens.
    if (_isAsked || !IsMenu(_ctx)) return;
    _isAsked = true;
    if (!Proc::IsStageCode(_code)) {
        _Answered(ConnectionManager::STAGE_BY_CODE::UNKNOWN, "");
        return;
    }
    _ctx.windows.Show(WindowId::LOADING);
    _ctx.connection.GetWorldStageByCode(
        _code,
        [this](ConnectionManager::STAGE_BY_CODE found, const std::string& objectId) {
            _ctx.windows.Hide(WindowId::LOADING);
            _Answered(found, objectId);
        },
        [this] {
            _ctx.windows.Hide(WindowId::LOADING);
            const LocalizedManager& texts = _ctx.texts;
            _Message(texts.GetText("stageLink_003") + "\n\n" + texts.GetText("error_message_001"));
        },
        &gameObject());
}

void StageLinkOpener::_Answered(ConnectionManager::STAGE_BY_CODE found, const std::string& objectId) {
    switch (found) {
        case ConnectionManager::STAGE_BY_CODE::FOUND:
            // The player has left the menu meanwhile (the loading window holds taps, a key may not).
            if (IsMenu(_ctx)) StageInfoWindowModel::ShowWorldStage(_ctx, objectId);
            scene().Destroy(&gameObject());
            return;
        case ConnectionManager::STAGE_BY_CODE::UNKNOWN:
            _Message(FormatText(_ctx.texts.GetText("stageLink_001"), {_ShownCode()}));
            return;
        case ConnectionManager::STAGE_BY_CODE::WITHDRAWN:
            _Message(FormatText(_ctx.texts.GetText("stageLink_002"), {_ShownCode()}));
            return;
    }
}

void StageLinkOpener::_Message(const std::string& text) {
    base::Log::Info("stage link " + _ShownCode() + ": not opened");
    if (IsMenu(_ctx)) _ctx.windows.Message(text, MessageMode::ONE);
    scene().Destroy(&gameObject());
}

std::string StageLinkOpener::_ShownCode() const {
    std::string shown;
    for (char c : _code) {
        if (shown.size() >= SHOWN_CODE_LENGTH) return shown + "...";
        // Printable ASCII only, so a cut never splits a character.
        if (c > ' ' && c < 0x7f && c != '<' && c != '>') shown.push_back(c);
    }
    return shown;
}
