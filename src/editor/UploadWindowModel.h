// The upload window: the current edit slot's code, stage name and editor name, each with a mini
// help, and the upload button, which publishes a stage cleared in a test play (or explains why
// not and offers the test play).
#pragma once

#include <string>

#include "online/ConnectionManager.h"
#include "ui/windows/BaseWindowModel.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine
class CommonButtonView;
class FieldRefusalNote;
class ShareButtonModel;

class UploadWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    enum class TYPE : int { CODE = 0, STAGE_NAME = 1, EDITOR_NAME = 2 };

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::Text* titleText = nullptr;
        engine::Text* codeTitleText = nullptr;
        engine::Button* codeHelpButton = nullptr;
        engine::InputField* codeInputField = nullptr;
        engine::Text* stageNameTitleText = nullptr;
        engine::Button* stageNameHelpButton = nullptr;
        engine::InputField* stageNameInputField = nullptr;
        FieldRefusalNote* stageNameNote = nullptr;  // refuses what a stage name cannot keep, says why
        engine::Text* editorNameTitleText = nullptr;
        engine::Button* editorNameHelpButton = nullptr;
        engine::InputField* editorNameInputField = nullptr;
        FieldRefusalNote* editorNameNote = nullptr;
        engine::Text* discText = nullptr;
        CommonButtonView* uploadButton = nullptr;
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void Show() override;

private:
    static constexpr float _MINI_HELP_BUTTON_BASE_X = -320.0f;

    void _CodeInputEndEdit(const std::string& text);
    void _StageNameInputEndEdit(const std::string& text);
    void _EditorNameInputEndEdit(const std::string& text);
    void _OnClickMiniHelpButton(TYPE type);
    void _OnClickUploadButton();
    void _SuccessUpload();
    void _ErrorUpload(ConnectionManager::ERROR e);
    int _SlotId() const;
    // A slot counts as cleared for the upload only with the moves that prove the clear.
    bool _IsCleared() const;
    void _FillFields();
    void _Message(const std::string& text);

    Refs _refs;
};

// After a successful upload: the stage's information and a share button. Leaving it closes the
// upload window too and returns to the menu.
class UpdateSuccessWindowModel : public BaseWindowModel {
public:
    using BaseWindowModel::BaseWindowModel;

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::Text* messageText = nullptr;
        engine::Button* exitButton = nullptr;
        ShareButtonModel* shareButton = nullptr;
    };
    void Bind(const Refs& refs);

    void OnCreate() override;
    void Setup(int slotId, std::function<void()> cb);

protected:
    void _OnClickCloseButton() override;

private:
    Refs _refs;
    std::function<void()> _cb;
};
