// One slot button of the edit page: the slot's number, its state and a picture of its board;
// a tap opens the editor on it, or the stage information of an uploaded stage.
#pragma once

#include "engine/Component.h"
#include "save/SaveManager.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
}

class EditStageButtonModel : public engine::Component {
public:
    explicit EditStageButtonModel(GameContext& ctx) : _ctx(ctx) {}

    // Scene references: the number text, the board picture (StageAreaView) and the state text
    // (LocalizedTextView).
    engine::GameObject* _slotIdText = nullptr;
    engine::GameObject* _stageArea = nullptr;
    engine::GameObject* _descriptionText = nullptr;

    // Wires the button's click.
    void OnCreate() override;

    int SlotId() const { return _slotId; }
    void SlotId(int slotId);
    void Setup(const SaveManager::SlotData& slotData);
    void Setup();

private:
    void _SetupStageArea();
    void _OnClickButton();

    int _slotId = 0;
    SaveManager::SlotData _slotData;
    GameContext& _ctx;
};
