// Loading window and icon.
#include "ui/windows/LoadingWindowModel.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"

// Shows and hides the loading window by calling the completion hooks directly, without a slide,
// and keeps its icon turning.
void LoadingWindowModel::Show() {
    gameObject().SetActive(true);
    _SetupCollider();
    _ShowComplete();
}

void LoadingWindowModel::Hide() { _HideComplete(); }

void LoadingWindowModel::_ShowComplete() { _EnabledButton(false); }

void LoadingIconView::Start() {
    engine::GameObject* icon = &_loadingIconImage;
    engine::Tween turn =
        engine::Tween::Value(0.0f, -360.0f, TURN_TIME, [icon](float r) { icon->transform().localRotationZ = r; });
    // The end angle looks the same as the start, so at constant speed the repeats join without a
    // jerk.
    turn.SetEase(engine::Ease::LINEAR).SetLoops(-1).SetTarget(icon);
    scene().tweens().Play(turn);
}
