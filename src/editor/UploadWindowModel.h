// The upload window: the current edit slot's code, stage name and editor name, each with a mini
// help, and the upload button, which publishes a stage cleared in a test play (or explains why
// not and offers the test play).
#pragma once

#include <string>

#include "online/ConnectionManager.h"
#include "ui/windows/BaseWindowModel.h"

namespace engine {
class GameObject;
}

class UploadWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class TYPE : int { CODE = 0, STAGE_NAME = 1, EDITOR_NAME = 2 };
    static constexpr float _MINI_HELP_BUTTON_BASE_X = -320.0f;

    // Scene references.
    engine::GameObject* _titleText = nullptr;
    engine::GameObject* _codeTitleText = nullptr;
    engine::GameObject* _codeHelpButton = nullptr;
    engine::GameObject* _codeInputField = nullptr;
    engine::GameObject* _stageNameTitleText = nullptr;
    engine::GameObject* _stageNameHelpButton = nullptr;
    engine::GameObject* _stageNameInputField = nullptr;
    engine::GameObject* _editorNameTitleText = nullptr;
    engine::GameObject* _editorNameHelpButton = nullptr;
    engine::GameObject* _editorNameInputField = nullptr;
    engine::GameObject* _discText = nullptr;
    engine::GameObject* _uploadButton = nullptr;

    void OnCreate() override;
    void Show() override;

    void _CodeInputEndEdit(const std::string& text);
    void _StageNameInputEndEdit(const std::string& text);
    void _EditorNameInputEndEdit(const std::string& text);
    void _OnClickMiniHelpButton(TYPE type);
    void _OnClickUploadButton();
    void _SuccessUpload();
    void _ErrorUpload(ConnectionManager::ERROR e);

private:
    int _SlotId() const;
    // A slot counts as cleared for the upload only with the moves that prove the clear.
    bool _IsCleared() const;
    void _FillFields();
    void _Message(const std::string& text);
};

// After a successful upload: the stage's information and a share button. Leaving it closes the
// upload window too and returns to the menu.
class UpdateSuccessWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // Scene references.
    engine::GameObject* _messageText = nullptr;
    engine::GameObject* _exitButton = nullptr;
    engine::GameObject* _shareButton = nullptr;  // ShareButtonModel

    void OnCreate() override;
    void Setup(int slotId, std::function<void()> cb);
    void _OnClickCloseButton() override;
    void _OnClickExitButton();

private:
    std::function<void()> _cb;
};
