// One slot button of the edit page: the slot's number, its state and a picture of its board;
// a tap opens the editor on it, or the stage information of an uploaded stage.
#pragma once

#include "engine/Component.h"
#include "save/SaveManager.h"
#include "session/GameContext.h"

namespace engine {
class Button;
class Text;
}
class LocalizedTextView;
class StageAreaView;

class EditStageButtonModel : public engine::Component {
public:
    // The number text, the board picture and the state text.
    struct Refs {
        engine::Button* button = nullptr;  // the object's own
        engine::Text* slotIdText = nullptr;
        StageAreaView* stageArea = nullptr;
        LocalizedTextView* descriptionText = nullptr;
    };

    EditStageButtonModel(GameContext& ctx, const Refs& refs);

    // Wires the button's click.
    void OnCreate() override;

    int SlotId() const { return _slotId; }
    void SetSlotId(int slotId);
    void Setup(const SaveManager::SlotData& slotData);
    void Setup();

private:
    void _OnClickButton();

    Refs _refs;
    int _slotId = 0;
    SaveManager::SlotData _slotData;
    GameContext& _ctx;
};
