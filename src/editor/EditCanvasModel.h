// The edit screen: play, upload, menu, retry and exit buttons, the template belt with its arrow
// marks, and the detail window of the selected chip.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "ui/AbstractCanvasModel.h"

namespace engine {
class GameObject;
}
class BeltConveyorScrollView;
class DetailWindowModel;

class EditCanvasModel : public AbstractCanvasModel {
public:
    using AbstractCanvasModel::AbstractCanvasModel;

    // Scene references.
    engine::GameObject* _playButton = nullptr;
    engine::GameObject* _uploadButton = nullptr;
    engine::GameObject* _menuButton = nullptr;
    engine::GameObject* _retryButton = nullptr;
    engine::GameObject* _exitButton = nullptr;
    engine::GameObject* _pipeImage01 = nullptr;
    engine::GameObject* _pipeImage02 = nullptr;
    engine::GameObject* _pipeImage03 = nullptr;
    engine::GameObject* _beltConveyorScrollView = nullptr;  // carries BeltConveyorScrollView
    engine::GameObject* _detailWindow = nullptr;            // carries DetailWindowModel
    engine::GameObject* _arrowLImageOn = nullptr;
    engine::GameObject* _arrowRImageOn = nullptr;
    engine::Template _beltEntryTemplate;  // one belt chip, carrying BaseMapChipUiView

    // Wires the buttons and the belt.
    void OnCreate() override;
    // Leaving the foreground commits the selected chip.
    void Update() override;

    void Setup();
    void SetupBeltConveyorScrollView();
    void SelectedMapChip(engine::GameObject* mapChip);
    // Off while a test play starts, so a second tap starts nothing; Setup turns them on again.
    void SetEnableButtons(bool f) override;
    engine::GameObject* ExitButton() const { return _exitButton; }

    const std::vector<engine::GameObject*>& TemplateList() const { return _templateList; }
    BeltConveyorScrollView* Belt() const;
    DetailWindowModel* Detail() const;

    void _OnClickPlayButton();
    void _OnClickUploadButton();
    void _OnClickMenuButton();
    void _OnClickRetryButton();
    void _OnClickExitButton();

private:
    void _OnScrollValueChanged(engine::Vec2 pos);
    void _EndBeltConveyorDragAction(float startPosX);
    void _ExitPage();

    std::vector<engine::GameObject*> _templateList;
};
