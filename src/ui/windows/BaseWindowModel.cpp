// Window slides, sounds and blockers.
#include "ui/windows/BaseWindowModel.h"

#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "session/ControllerManager.h"
#include "session/Windows.h"

#include "engine/SceneRefs.h"

namespace {

// Carries a window from opening to leaving the window list. Show and Hide both go through _Slide,
// whose completion calls _ShowComplete or _HideComplete, the hooks that derived windows can
// replace. The panel and close button must be set before OnCreate, which checks them. The id in
// _slide lets a new slide replace a running one, and _isHiding keeps a second close from
// restarting the slide-out.
void PlaySe(GameContext& ctx, int id) {
    if (auto* sound = ctx.controllers.Sound()) sound->PlaySe(id);
}

}  // namespace

void BaseWindowModel::OnCreate() {
    engine::RequireRefs(gameObject().name().c_str(), {{"windowArea", _windowArea}, {"closeButton", _closeButton}});
    _closeButton->onClick.Add([this] { _OnClickCloseButton(); }, &gameObject());
    _bc2d = gameObject().GetComponent<engine::Collider2D>();
}

engine::GameObject* BaseWindowModel::CloseButton() const { return &_closeButton->gameObject(); }

void BaseWindowModel::PressCloseButton() { _closeButton->onClick.Invoke(); }

// Without a root rectangle the height is 0, so the panel starts and ends at its resting place.
float BaseWindowModel::_RootHeight() const {
    const engine::RectTransform* root = gameObject().GetComponent<engine::RectTransform>();
    return root ? root->Size().y : 0.0f;
}

bool BaseWindowModel::IsSliding() const { return _slide != 0 && scene().tweens().IsPlaying(_slide); }

void BaseWindowModel::Show() {
    gameObject().SetActive(true);
    _SetupCollider();
    // Showing again during a slide-out kills the completion that would have cleared this flag, and
    // a flag left set would make the next Hide do nothing.
    _isHiding = false;
    const float height = _RootHeight();
    // Must precede _Slide, which takes the panel's current position as its starting point.
    _windowArea->SetAnchoredPositionY(height);
    _Slide(0.0f, SHOW_TIME, engine::Ease::OUT_QUAD, SHOW_SE_TIME, true);
}

void BaseWindowModel::Hide() {
    // A second close during the slide-out changes nothing: the window is on its way already.
    if (_isHiding) return;
    _isHiding = true;
    // Closing during the slide-in starts from wherever the panel is, so it does not jump.
    _Slide(_RootHeight(), HIDE_TIME, engine::Ease::IN_QUAD, HIDE_SE_TIME, false);
}

void BaseWindowModel::_Slide(float toY, float duration, engine::Ease ease, float seAt, bool isShow) {
    engine::Tweens& tweens = scene().tweens();
    // A slide that is still running is replaced, so its completion cannot undo this one.
    if (_slide != 0) tweens.Kill(_slide);
    engine::RectTransform* area = _windowArea;
    engine::Sequence sequence;
    sequence.Append(engine::Tween::Value(area->anchoredPosition().y, toY, duration, [area](float y) {
                        area->SetAnchoredPositionY(y);
                    }).SetEase(ease));
    sequence.InsertCallback(seAt, [this, isShow] {
        if (isShow) {
            PlaySe(_ctx, SeList::ID_004);
            return;
        }
        PlaySe(_ctx, SeList::ID_005);
        _ctx.vibration.DoVibration(VibrationUtil::TYPE::SHORT);
    });
    sequence.OnComplete([this, isShow] {
        // Cleared before the hooks run, so that a hook that starts another slide keeps the new id.
        _slide = 0;
        if (isShow) {
            _ShowComplete();
        } else {
            _HideComplete();
        }
    });
    sequence.SetTarget(&gameObject());
    _slide = tweens.Play(sequence);
}

void BaseWindowModel::_OnClickCloseButton() {
    // Stays disabled until the next _ShowComplete. PressCloseButton gets past this, which is why
    // Hide has a check of its own.
    _EnabledButton(false);
    Hide();
}

void BaseWindowModel::_EnabledButton(bool isEnabled) { _closeButton->interactable = isEnabled; }

void BaseWindowModel::_SetupCollider() {
    const engine::RectTransform* root = gameObject().GetComponent<engine::RectTransform>();
    // A window that does not block keeps its collider, shrunk to an empty size.
    const engine::Vec2 size = _isBc2d && root ? root->Size() : engine::Vec2{};
    if (_bc2d) _bc2d->size = size;
    // The root's own picture takes the interface's touches exactly where the blocker takes the board's.
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->raycastTarget = _isBc2d;
}

void BaseWindowModel::_ShowComplete() { _EnabledButton(true); }

void BaseWindowModel::_HideComplete() {
    _isHiding = false;
    gameObject().SetActive(false);
    // Comes last, so the window is already inactive and ready to be shown again when the list lets
    // go of it.
    _ctx.windows.End(this);
}
