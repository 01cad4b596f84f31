// One row of a world list: the stage's picture, name, counts, the player's best and mark. A
// receiver of the stage's cache entry while it exists; a click opens the stage's information.
#pragma once

#include <string>

#include "engine/Component.h"
#include "online/WorldStageDataManager.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class WorldStageListButtonModel : public engine::Component, public IWorldStageDataReceiver {
public:
    explicit WorldStageListButtonModel(GameContext& ctx) : _ctx(ctx) {}

    // Scene references.
    engine::GameObject* _stageArea = nullptr;
    engine::GameObject* _stageNameText = nullptr;
    engine::GameObject* _clearNumText = nullptr;
    engine::GameObject* _tryNumText = nullptr;
    engine::GameObject* _clearRateText = nullptr;
    engine::GameObject* _editorNameText = nullptr;
    engine::GameObject* _likeNumText = nullptr;
    engine::GameObject* _bestStepNumText = nullptr;
    engine::GameObject* _signInfinityImage = nullptr;
    engine::GameObject* _bestStepNoneText = nullptr;
    engine::GameObject* _markIconOffImage = nullptr;
    engine::GameObject* _markIconOnImage = nullptr;
    engine::GameObject* _markText = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

    void Setup(const std::string& objectId);
    const std::string& ObjectId() const { return _objectId; }
    void ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) override;

private:
    void _SetupBestStep(int32_t steps);
    void _SetupMark(bool f);
    void _SetupCounts(const WorldStageDataManager::WorldStageData& wd);
    void _OnClick();

    std::string _objectId;
    bool _isRegistered = false;
    GameContext& _ctx;
};
