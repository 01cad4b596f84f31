// The loading window, shown at once while a request runs, and its turning icon.
#pragma once

#include "engine/Component.h"
#include "ui/windows/BaseWindowModel.h"

class LoadingWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // No slide and no sound: active and blocking at once, its close button disabled.
    void Show() override;
    // Gone at once.
    void Hide() override;

protected:
    void _ShowComplete() override;
};

class LoadingIconView : public engine::Component {
public:
    static constexpr float TURN_TIME = 0.75f;

    // The scene reference: the image that turns.
    explicit LoadingIconView(engine::GameObject& loadingIconImage) : _loadingIconImage(loadingIconImage) {}

    // One clockwise turn every 0.75 s, endlessly, until the icon goes.
    void Start() override;

private:
    engine::GameObject& _loadingIconImage;
};
