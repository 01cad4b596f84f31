// The stage information window: one stage with its picture, names, counts, the player's best and
// the stage's par (a crown beside a best at par), and the actions of how it was opened: the player's own uploaded slot
// (MY_STAGE), a world stage not yet cleared (SELECT) or cleared (CLEAR). While a world stage is shown the window is a
// receiver of its cache entry, so counts change in place.
#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "online/WorldStageDataManager.h"
#include "ui/windows/BaseWindowModel.h"

class CommonButtonView;
class ShareButtonModel;
class StageAreaView;
class StaminaAreaModel;
namespace engine {
class Button;
class GameObject;
class Graphic;
class Text;
}  // namespace engine

// The like icon's jump and the "+1" that rises from it.
class LikeIconView : public engine::Component {
public:
    static constexpr float JUMP_POS_Y = 30.0f;
    static constexpr float ADD_NUMBER_END_POS_Y = 35.0f;

    // The scene reference: the "+1" under the icon.
    LikeIconView(GameContext& ctx, engine::Graphic& addNumberImage) : _addNumberImage(addNumberImage), _ctx(ctx) {}

    void OnCreate() override;
    // Nothing while an effect runs.
    void StartEffect();
    bool IsEffect() const { return _isEffect; }

private:
    void _StartEffectNumber();

    engine::Graphic& _addNumberImage;
    bool _isEffect = false;
    GameContext& _ctx;
};

class StageInfoWindowModel : public BaseWindowModel, public IWorldStageDataReceiver {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class MODE : int { MY_STAGE = 1, SELECT = 2, CLEAR = 3 };
    static const char* ModeName(MODE mode);

    static constexpr engine::Color COLOR_ON{0.94509804f, 0.96862745f, 0.6666667f, 1.0f};
    static constexpr engine::Color COLOR_OFF{0.44705883f, 0.2509804f, 0.11764706f, 1.0f};

    // Scene references: the stamina meter, the three button groups, the texts and icons, the
    // stage's picture and each group's buttons.
    struct Refs {
        StaminaAreaModel* staminaArea = nullptr;
        engine::GameObject* myStageMode = nullptr;
        engine::GameObject* selectMode = nullptr;
        engine::GameObject* clearMode = nullptr;
        engine::Text* titleText = nullptr;
        engine::Text* stageNameText = nullptr;
        engine::Text* codeText = nullptr;
        engine::Text* clearNumText = nullptr;
        engine::Text* tryNumText = nullptr;
        engine::Text* clearRateText = nullptr;
        engine::Text* editorNameText = nullptr;
        engine::Text* likeNumText = nullptr;
        engine::Text* bestStepText = nullptr;
        engine::GameObject* bestStepInfinityImage = nullptr;
        engine::Text* makerStepText = nullptr;  // "cleared by its maker in N steps"
        engine::Text* parText = nullptr;        // the solver's fewest steps, "-" while unknown
        engine::GameObject* crownImage = nullptr;
        LikeIconView* likeIconImage = nullptr;
        engine::GameObject* markIconOff = nullptr;
        engine::GameObject* markIconOn = nullptr;
        engine::Text* markText = nullptr;
        StageAreaView* stageArea = nullptr;
        ShareButtonModel* myStageShareButton = nullptr;
        engine::Button* myStageDeleteButton = nullptr;
        CommonButtonView* myStagePlayButton = nullptr;
        ShareButtonModel* selectShareButton = nullptr;
        CommonButtonView* selectMarkButton = nullptr;
        CommonButtonView* selectPlayButton = nullptr;
        ShareButtonModel* clearShareButton = nullptr;
        CommonButtonView* clearMarkButton = nullptr;
        CommonButtonView* clearLikeButton = nullptr;
        CommonButtonView* clearPlayButton = nullptr;
        engine::Button* watchButton = nullptr;  // a world stage's maker's clear, played back
        // Another player's world stage only; asks before it reports.
        engine::Button* reportButton = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    // The texts as shown ("" for a hidden one), for the script driver's dump and tests.
    struct Shown {
        std::string title, stageName, code, editorName, tryNum, clearNum, clearRate, likeNum, bestStep, makerStep, par;
    };
    Shown GetShown() const;

    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the window on a cached world stage: CLEAR once the player has cleared it, else
    // SELECT. Null when the stage is not cached or no window was shown.
    static StageInfoWindowModel* ShowWorldStage(GameContext& ctx, const std::string& objectId);
    void SetupMyStageMode(int slotId);
    void SetupSelectMode(const std::string& objectId, bool isForce);
    void SetupClearMode(const std::string& objectId, bool isForce);
    // Runs once, at the close button or after the message about a withdrawn stage.
    void CloseCb(std::function<void()> cb) { _closeCb = std::move(cb); }

    void ChangedWorldStageData(WorldStageDataManager::WorldStageData& wd) override;

    MODE Mode() const { return _mode; }
    int SlotId() const { return _slotId; }
    const std::string& ObjectId() const { return _objectId; }
    // The shown state, for the script driver's dump.
    bool IsLikeShown() const { return _isLikeShown; }
    bool IsMarkShown() const { return _isMarkShown; }
    bool IsCrownShown() const;
    bool IsReportShown() const;

protected:
    void _OnClickCloseButton() override;
    void _HideComplete() override;

private:
    void _OnClickDeleteButton();
    void _OnClickPlayButton();
    void _OnClickMarkButton();
    void _OnClickLikeButton();
    void _OnClickWatchButton();
    void _OnClickReportButton();
    void _SetMode(MODE mode);
    void _SetupWorldStageInfo(const std::string& objectId, bool isForce);
    void _SetCounts(const std::string& clearNum, const std::string& tryNum, const std::string& clearRate,
                    const std::string& likeNum);
    void _SetBestStep(int32_t step, bool isWorld);
    void _SetMakerStep(int32_t step);
    void _SetPar(int32_t par, int32_t best);
    void _SetLike(bool isOn);
    void _SetMark(bool isOn);
    void _OnClickCloseCb();
    void _ShowStageArea(const std::string& stageData);
    void _Unregister();
    void _RefreshStaminaAreas(bool isWorldAreaShown);
    CommonButtonView& _PlayButton() const;
    void _Message(const std::string& text);

    Refs _refs;
    MODE _mode = MODE::MY_STAGE;
    int _slotId = 0;
    std::string _objectId;
    std::string _registeredId;
    std::function<void()> _closeCb;
    bool _isLikeShown = false;
    bool _isMarkShown = false;
};
