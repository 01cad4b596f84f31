// The edit screen: play, upload, menu, retry and exit buttons, the template belt with its arrow
// marks, and the detail window of the selected chip.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine
class BeltConveyorScrollView;
class DetailWindowModel;

class EditCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::Button* playButton = nullptr;
        engine::Button* uploadButton = nullptr;
        engine::Button* menuButton = nullptr;
        engine::Button* retryButton = nullptr;
        engine::Button* exitButton = nullptr;
        engine::RectTransform* pipeImage01 = nullptr;
        engine::RectTransform* pipeImage02 = nullptr;
        engine::RectTransform* pipeImage03 = nullptr;
        BeltConveyorScrollView* beltConveyorScrollView = nullptr;
        DetailWindowModel* detailWindow = nullptr;
        engine::GameObject* arrowLImageOn = nullptr;
        engine::GameObject* arrowRImageOn = nullptr;
        engine::Template beltEntryTemplate;  // one belt chip, carrying BaseMapChipUiView
    };
    void Bind(const Refs& refs);

    // Wires the buttons and the belt.
    void OnCreate() override;
    // Leaving the foreground commits the selected chip.
    void Update() override;

    void Setup();
    void SetupBeltConveyorScrollView();
    void SelectedMapChip(engine::GameObject* mapChip);
    // Off while a test play starts, so a second tap starts nothing; Setup turns them on again.
    void SetEnableButtons(bool isEnabled) override;
    engine::Button& ExitButton() const { return *_refs.exitButton; }

    const std::vector<engine::GameObject*>& TemplateList() const { return _templateList; }
    BeltConveyorScrollView& Belt() const { return *_refs.beltConveyorScrollView; }
    DetailWindowModel& Detail() const { return *_refs.detailWindow; }

private:
    void _OnClickPlayButton();
    void _OnClickUploadButton();
    void _OnClickMenuButton();
    void _OnClickRetryButton();
    void _OnClickExitButton();
    void _OnScrollValueChanged(engine::Vec2 pos);
    void _EndBeltConveyorDragAction(float startPosX);
    void _ExitPage();

    Refs _refs;
    std::vector<engine::GameObject*> _templateList;
};
