// One row of a world list: the stage's picture, name, counts, par, the player's best (a crown
// beside it when it is par, as on the stage grid) and mark. A
// receiver of the stage's cache entry while it exists; a click opens the stage's information.
#pragma once

#include <string>

#include "engine/Component.h"
#include "online/WorldStageDataManager.h"
#include "session/GameContext.h"

namespace engine {
class Button;
class GameObject;
class Text;
}
class LocalizedTextView;
class StageAreaView;

class WorldStageListButtonModel : public engine::Component, public IWorldStageDataReceiver {
public:
    struct Refs {
        engine::Button* button = nullptr;  // the object's own
        StageAreaView* stageArea = nullptr;
        engine::Text* stageNameText = nullptr;
        engine::Text* clearNumText = nullptr;
        engine::Text* tryNumText = nullptr;
        engine::Text* clearRateText = nullptr;
        engine::Text* editorNameText = nullptr;
        engine::Text* likeNumText = nullptr;
        engine::Text* bestStepNumText = nullptr;
        engine::GameObject* signInfinityImage = nullptr;
        engine::GameObject* bestStepNoneText = nullptr;
        engine::GameObject* markIconOffImage = nullptr;
        engine::GameObject* markIconOnImage = nullptr;
        engine::Text* markText = nullptr;
        LocalizedTextView* parText = nullptr;  // "PAR {0}", hidden while par is unknown
        engine::GameObject* crownImage = nullptr;
    };
    // The counts as the row shows them ("" for a hidden par).
    struct ShownCounts {
        std::string clearNum, tryNum, clearRate, likeNum, par;
        bool isCrown = false;
    };

    WorldStageListButtonModel(GameContext& ctx, const Refs& refs);

    void OnCreate() override;
    void OnDestroy() override;

    void Setup(const std::string& objectId);
    const std::string& ObjectId() const { return _objectId; }
    void ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) override;
    ShownCounts Counts() const;

private:
    void _SetupBestStep(int32_t steps, int32_t par);
    void _SetupMark(bool isMarked);
    void _SetupCounts(const WorldStageDataManager::WorldStageData& wd);
    void _OnClick();

    Refs _refs;
    std::string _objectId;
    bool _isRegistered = false;
    GameContext& _ctx;
};
