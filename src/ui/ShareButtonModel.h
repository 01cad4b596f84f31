// A share button: a short text (a stage's with the link that opens it), the store addresses with
// the hashtag and, in most modes, a screenshot of the screen, handed to the device's share sheet.
#pragma once

#include <string>

#include "engine/Component.h"
#include "session/GameContext.h"

class ShareButtonModel : public engine::Component {
public:
    // The player's progress; an uploaded stage with a screenshot; the same without one.
    enum class MODE : int { PROGRESS = 1, STAGE = 2, STAGE_NOIMAGE = 3 };

    static constexpr const char* SS_FILE_NAME = "ss.png";
    // Time for the capture to be written before the file is handed on.
    static constexpr float CAPTURE_WAIT = 0.5f;
    // A stage's link is the page's public address, "/", this and the code: the fragment from
    // which the page opens the stage's information window (flow/StageLinkOpener).
    static constexpr const char* STAGE_LINK_FRAGMENT = "#/stage/";

    // On the object of the engine::Button it shares by.
    ShareButtonModel(GameContext& ctx, MODE mode) : _mode(mode), _ctx(ctx) {}

    // The button's click shares.
    void OnCreate() override;
    // The stage named by the stage modes.
    void SetupStageInfo(const std::string& code, const std::string& stageName, const std::string& editorName);

    // The texts of the last share (built anew on each click).
    const std::string& Text() const { return _text; }
    const std::string& Url() const { return _url; }

    // Disables the button, captures the screen unless the mode has no image, and 0.5 s later
    // hands everything to the share sheet and enables the button again.
    void ShareScreenShot();

private:
    void _OnClickShareButton();
    // `publicUrl`: the base of the stage's link; "" for none.
    void _SetupText(const std::string& publicUrl);
    void _Share(const std::string& imagePath);
    void _EnabledButton(bool isEnabled);

    const MODE _mode;
    std::string _code;
    std::string _stageName;
    std::string _editorName;
    std::string _text;
    std::string _url;
    GameContext& _ctx;
};
