// The stage information window: one stage with its picture, names, counts and the player's best,
// and the actions of how it was opened: the player's own uploaded slot (MY_STAGE), a world stage
// not yet cleared (SELECT) or cleared (CLEAR). While a world stage is shown the window is a
// receiver of its cache entry, so counts change in place.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "online/WorldStageDataManager.h"
#include "ui/windows/BaseWindowModel.h"

namespace engine {
class GameObject;
}

// The like icon's jump and the "+1" that rises from it.
class LikeIconView : public engine::Component {
public:
    static constexpr float _JUMP_POS_Y = 30.0f;
    static constexpr float _ADD_NUMBER_END_POS_Y = 35.0f;

    explicit LikeIconView(GameContext& ctx) : _ctx(ctx) {}

    // Scene references.
    engine::GameObject* _addNumberImage = nullptr;

    void OnCreate() override;
    // Nothing while an effect runs.
    void StartEffect();
    bool IsEffect() const { return _isEffect; }

private:
    void _StartEffectNumber();

    bool _isEffect = false;
    GameContext& _ctx;
};

class StageInfoWindowModel : public BaseWindowModel, public IWorldStageDataReceiver {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class MODE : int { MY_STAGE = 1, SELECT = 2, CLEAR = 3 };
    static const char* ModeName(MODE mode);

    static constexpr engine::Color _COLOR_ON{0.94509804f, 0.96862745f, 0.6666667f, 1.0f};
    static constexpr engine::Color _COLOR_OFF{0.44705883f, 0.2509804f, 0.11764706f, 1.0f};

    // Scene references.
    engine::GameObject* _staminaArea = nullptr;
    engine::GameObject* _myStageMode = nullptr;
    engine::GameObject* _selectMode = nullptr;
    engine::GameObject* _clearMode = nullptr;
    engine::GameObject* _titleText = nullptr;
    engine::GameObject* _stageNameText = nullptr;
    engine::GameObject* _codeText = nullptr;
    engine::GameObject* _clearNumText = nullptr;
    engine::GameObject* _tryNumText = nullptr;
    engine::GameObject* _clearRateText = nullptr;
    engine::GameObject* _editorNameText = nullptr;
    engine::GameObject* _likeNumText = nullptr;
    engine::GameObject* _bestStepText = nullptr;
    engine::GameObject* _bestStepInfinityImage = nullptr;
    engine::GameObject* _makerStepText = nullptr;  // "cleared by its maker in N steps"
    engine::GameObject* _likeIconImage = nullptr;
    engine::GameObject* _markIconOff = nullptr;
    engine::GameObject* _markIconOn = nullptr;
    engine::GameObject* _markText = nullptr;
    engine::GameObject* _stageArea = nullptr;
    engine::GameObject* _myStageShareButton = nullptr;
    engine::GameObject* _myStageDeleteButton = nullptr;
    engine::GameObject* _myStagePlayButton = nullptr;
    engine::GameObject* _selectShareButton = nullptr;
    engine::GameObject* _selectMarkButton = nullptr;
    engine::GameObject* _selectPlayButton = nullptr;
    engine::GameObject* _clearShareButton = nullptr;
    engine::GameObject* _clearMarkButton = nullptr;
    engine::GameObject* _clearLikeButton = nullptr;
    engine::GameObject* _clearPlayButton = nullptr;

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    void SetupMyStageMode(int slotId);
    void SetupSelectMode(const std::string& objectId, bool isForce);
    void SetupClearMode(const std::string& objectId, bool isForce);
    // Runs once, at the close button or after the message about a withdrawn stage.
    void CloseCb(std::function<void()> cb) { _closeCb = std::move(cb); }

    void ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) override;
    void _OnClickCloseButton() override;

    MODE Mode() const { return _mode; }
    int SlotId() const { return _slotId; }
    const std::string& ObjectId() const { return _objectId; }
    // The shown state, for the script driver's dump.
    bool IsLikeShown() const { return _isLikeShown; }
    bool IsMarkShown() const { return _isMarkShown; }

    void _OnClickDeleteButton();
    void _OnClickPlayButton();
    void _OnClickMarkButton();
    void _OnClickLikeButton();

protected:
    void _HideComplete() override;

private:
    void _SetMode(MODE mode);
    void _SetupWorldStageInfo(const std::string& objectId, bool isForce);
    void _SetCounts(const std::string& clearNum, const std::string& tryNum, const std::string& clearRate,
                    const std::string& likeNum);
    void _SetBestStep(int32_t step, bool isWorld);
    void _SetMakerStep(int32_t step);
    void _SetLike(bool isOn);
    void _SetMark(bool isOn);
    void _OnClickCloseCb();
    void _ShowStageArea(const std::string& stageData);
    void _Unregister();
    void _RefreshStaminaAreas(bool isWorldAreaShown);
    engine::GameObject* _PlayButton() const;
    void _Message(const std::string& text);

    MODE _mode = MODE::MY_STAGE;
    int _slotId = 0;
    std::string _objectId;
    std::string _registeredId;
    std::function<void()> _closeCb;
    bool _isLikeShown = false;
    bool _isMarkShown = false;
};
