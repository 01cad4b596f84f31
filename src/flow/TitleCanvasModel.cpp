// Title screen: tap handling, the first-start account and the slide into the menu.
#include "flow/TitleCanvasModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "base/Log.h"
#include "core/InputController.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "flow/MainController.h"
#include "flow/UiController.h"
#include "online/ConnectionManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"
#include "ui/windows/MessageWindowModel.h"

namespace {

// One turn of the loading icon takes this long.
constexpr float LOADING_TURN_TIME = 0.75f;

}  // namespace

// Setup and Update use these parts unchecked, so this has to run before them.
void TitleCanvasModel::Bind(const Refs& refs) {
    engine::RequireRefs("TitleCanvasModel", {{"contentArea", refs.contentArea},
                                             {"titleLogoEn", refs.titleLogoEn},
                                             {"titleLogoJa", refs.titleLogoJa},
                                             {"tapToStartText", refs.tapToStartText},
                                             {"loadingIcon", refs.loadingIcon}});
    _refs = refs;
}

void TitleCanvasModel::Setup() {
    const bool ja = _ctx.texts.GetCode() == LocalizedManager::CODE::JA;
    _refs.titleLogoJa->SetActive(ja);
    _refs.titleLogoEn->SetActive(!ja);
    // A slide left over from Hide would keep writing the position, so it is stopped before the
    // content goes back to 0.
    scene().tweens().KillAll(&_refs.contentArea->gameObject());
    _refs.contentArea->SetAnchoredPositionX(0.0f);
    _refs.tapToStartText->SetActive(true);
    _refs.loadingIcon->SetActive(false);
}

// The icon turns before the checks for a tap, because it is on show just when _isEndTitle makes
// those checks return early.
void TitleCanvasModel::Update() {
    if (_refs.loadingIcon->activeSelf()) {
        float& r = _refs.loadingIcon->transform().localRotationZ;
        // Unscaled time keeps the icon turning whatever the game's time scale is. A frame of 0.025
        // s turns it by 360 * 0.025 / 0.75 = 12 degrees, and fmod keeps the angle from growing
        // without end.
        r = std::fmod(r - 360.0f * scene().time().unscaledDeltaTime / LOADING_TURN_TIME, 360.0f);
    }
    ControllerManager& cm = _ctx.controllers;
    const MainController* main = cm.Main();
    const InputController* input = cm.Input();
    // _isEndTitle lets one tap through at a time; without it a second tap during the wait would
    // send another account request.
    if (!main || !input || main->Phase() != MainController::PHASE::TITLE || _isEndTitle) return;
    if (!input->IsKeyEvent(InputController::KEY_SCREEN)) return;
    _OnTap();
}

// Locks the title first, then shows that it is busy. A save that already has an account goes
// straight on; otherwise the request decides. Success and an unreachable server both lead to
// _EndTitle, while an error comes back through _ResetTap.
void TitleCanvasModel::_OnTap() {
    _isEndTitle = true;
    if (auto* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_002);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
    _refs.tapToStartText->SetActive(false);
    _refs.loadingIcon->SetActive(true);
    if (!_ctx.save.AccountObjectId().empty()) {
        _EndTitle();
        return;
    }
    // The title lives as long as the scene; owning the request only drops an answer that arrives
    // while the scene is being torn down. Without a server the game is played offline: the
    // account is made by the first online feature used once the server is there.
    _ctx.connection.CreateAccount([this] { _EndTitle(); }, [this] { _ErrorCreateAccount(); },
                                  [this] {
                                      base::Log::Info("title: no server reached; playing offline");
                                      _EndTitle();
                                  },
                                  &gameObject());
}

// The tap lock stays set, so further taps are ignored while the title gives way to the menu.
void TitleCanvasModel::_EndTitle() {
    if (UiController* ui = _ctx.controllers.Ui()) ui->EndTitlePhase();
}

void TitleCanvasModel::_ErrorCreateAccount() {
    const LocalizedManager& texts = _ctx.texts;
    const std::string text = texts.GetText("title_002") + "\n\n" + texts.GetText("error_message_001");
    // However the message is closed, the title waits for the next tap, which tries again.
    MessageWindowModel* message = _ctx.windows.Message(text, MessageMode::ONE, [this] { _ResetTap(); });
    // With no window there is nothing to close and so no callback to wait for. The title is
    // unlocked directly, or the icon would turn on and taps would stay ignored.
    if (!message) {
        base::Log::Warning("title: " + text);
        _ResetTap();
        return;
    }
    message->SetCloseOkAction(true);
}

// Undoes what _OnTap changed, the lock included, so that Update accepts a tap again.
void TitleCanvasModel::_ResetTap() {
    _refs.tapToStartText->SetActive(true);
    _refs.loadingIcon->SetActive(false);
    _isEndTitle = false;
}

// Slides the content left by its own width, so 800 wide ends at -800. It starts from the current
// position, read before the running tweens are stopped, and the object is switched off at the end
// so that the slide stays visible.
void TitleCanvasModel::Hide() {
    engine::RectTransform* rect = _refs.contentArea;
    engine::GameObject* area = &rect->gameObject();
    const float from = rect->anchoredPosition().x;
    const float to = -rect->Size().x;
    scene().tweens().KillAll(area);
    scene().tweens().To(
        area, from, to, UiController::TITLE_TO_MENU_TIME, engine::Ease::IN_OUT_CUBIC,
        [rect](float x) { rect->SetAnchoredPositionX(x); }, [this] { gameObject().SetActive(false); });
}

// One pulse lasts 2 s. The wave runs from 0 to 1, is lifted by 0.3 and cut at 1: 0 s gives 0.8,
// 0.5 s gives 1.0 and 1.5 s gives 0.3. The cut holds the text at full strength for about 0.74 s of
// each pulse.
float TapToStartView::AlphaAt(double seconds) {
    const double wave = (std::sin(std::numbers::pi * seconds) + 1.0) / 2.0;
    return static_cast<float>(std::min(1.0, 0.3 + wave));
}

void TapToStartView::Update() {
    // Alpha is worked out from the scene clock and not added up per frame, so the pulse does not
    // depend on the frame rate.
    if (auto* graphic = gameObject().GetComponent<engine::Graphic>()) graphic->color.a = AlphaAt(scene().time().time);
}
