// The in-play menu: sound settings, and the play buttons (help, exit, previous and next stage) or
// the editor buttons (help, templates).
#pragma once

#include "ui/windows/BaseSettingWindowModel.h"

class CommonButtonView;

class MenuWindowModel : public BaseSettingWindowModel {
public:
    using BaseSettingWindowModel::BaseSettingWindowModel;

    enum class MODE : int { PLAY = 1, EDIT = 2 };

    static constexpr float NORMAL_WINDOW_FRAME_SIZE_Y = 1150.0f;
    static constexpr float BASE_PLAY_WINDOW_FRAME_SIZE_Y = 1310.0f;

    // Scene references: the sound rows, the two button groups and their buttons (previous and
    // next are common buttons that can be greyed out).
    struct Refs {
        SoundRefs sound;
        engine::GameObject* playMode = nullptr;
        engine::GameObject* editMode = nullptr;
        engine::Button* playHelpButton = nullptr;
        engine::Button* exitButton = nullptr;
        CommonButtonView* prevButton = nullptr;
        CommonButtonView* nextButton = nullptr;
        engine::Button* editHelpButton = nullptr;
        engine::Button* templateButton = nullptr;
    };
    // Before the window enters the scene; throws naming any reference left unset.
    void Bind(const Refs& refs);

    void OnCreate() override;
    // Called by the opener right after the window is shown.
    void Setup(MODE mode);

private:
    void _OnClickHelpButton(MODE mode);
    void _OnClickExitButton();
    void _OnClickPrevButton();
    void _OnClickNextButton();
    void _OnClickTemplateButton();
    // Shows and greys the previous and next buttons for the current level; false when the level is
    // not a built-in stage.
    bool _SetupPrevNextButton();
    void _ChangeStageLevel(int level);

    Refs _refs;
};
