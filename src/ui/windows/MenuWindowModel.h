// The in-play menu: sound settings, and the play buttons (help, exit, previous and next stage) or
// the editor buttons (help, templates).
#pragma once

#include "ui/windows/BaseSettingWindowModel.h"

class MenuWindowModel : public BaseSettingWindowModel {
public:
    using BaseSettingWindowModel::BaseSettingWindowModel;

    enum class MODE : int { PLAY = 1, EDIT = 2 };

    static constexpr float _NORMAL_WINDOW_FRAME_SIZE_Y = 1150.0f;
    static constexpr float _BASE_PLAY_WINDOW_FRAME_SIZE_Y = 1310.0f;

    // Scene references: the two button groups and their buttons (previous and next are common
    // buttons that can be greyed out).
    engine::GameObject* _playMode = nullptr;
    engine::GameObject* _editMode = nullptr;
    engine::GameObject* _playHelpButton = nullptr;
    engine::GameObject* _exitButton = nullptr;
    engine::GameObject* _prevButton = nullptr;
    engine::GameObject* _nextButton = nullptr;
    engine::GameObject* _editHelpButton = nullptr;
    engine::GameObject* _templateButton = nullptr;

    void OnCreate() override;
    // Called by the opener right after the window is shown.
    void Setup(MODE mode);

    void _OnClickHelpButton(MODE mode);
    void _OnClickExitButton();
    void _OnClickPrevButton();
    void _OnClickNextButton();
    void _OnClickTemplateButton();

private:
    // Shows and greys the previous and next buttons for the current level; false when the level is
    // not a built-in stage.
    bool _SetupPrevNextButton();
    void _ChangeStageLevel(int level);
};
