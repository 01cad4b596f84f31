// Sharing.
#include "ui/ShareButtonModel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/Log.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/PlatformServices.h"
#include "engine/Scene.h"
#include "engine/SessionRequests.h"
#include "engine/ui/Button.h"
#include "online/ConnectionManager.h"
#include "save/SaveManager.h"
#include "session/Windows.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"

namespace {

// Texts that leave the game keep their ordinary spaces: no text object of ours lays them out.
std::string Outside(GameContext& ctx, const std::string& key) { return ctx.texts.GetText(key, true); }

void ShowMessage(GameContext& ctx, const std::string& text) { ctx.windows.Message(text, MessageMode::ONE); }

}  // namespace

void ShareButtonModel::OnCreate() {
    gameObject().GetComponent<engine::Button>()->onClick.Add([this] { _OnClickShareButton(); }, &gameObject());
}

void ShareButtonModel::SetupStageInfo(const std::string& code, const std::string& stageName,
                                      const std::string& editorName) {
    // The values are only stored; the message is built from them at the click, so the latest call
    // counts.
    _code = code;
    _stageName = stageName;
    _editorName = editorName;
}

// Progress is shared at once because its text needs no address. The stage modes first wait for the
// public address, and their text is built in the callback. In both cases _SetupText comes before
// ShareScreenShot, since _Share sends the stored _text and _url.
void ShareButtonModel::_OnClickShareButton() {
    if (_mode == MODE::PROGRESS) {
        _SetupText("");
        ShareScreenShot();
        return;
    }
    // No second share while the address is asked for (once a run, from the server).
    _EnabledButton(false);
    _ctx.connection.GetPublicUrl(
        [this](const std::string& publicUrl) {
            _SetupText(publicUrl);
            ShareScreenShot();
        },
        &gameObject());
}

void ShareButtonModel::_SetupText(const std::string& publicUrl) {
    // Assigned, not appended, so nothing of the previous share remains in the text.
    _text = Outside(_ctx, "share_001") + "\n";
    switch (_mode) {
        case MODE::PROGRESS: {
            const SaveManager& save = _ctx.save;
            _text += Outside(_ctx, "menu_base_002") + " " + std::to_string(save.GetClearStageNum()) + "/" +
                     std::to_string(Define::STAGE_MAX_LEVEL) + "\n";
            // The shown total is capped at the maximum, and a total of zero or less gets no line
            // at all.
            const int32_t total = std::min(save.GetTotalStepScore(), Define::MAX_TOTAL_STEP_SCORE);
            if (total > 0) _text += Outside(_ctx, "menu_base_003") + " " + std::to_string(total) + "\n";
            break;
        }
        case MODE::STAGE:
        case MODE::STAGE_NOIMAGE:
            _text += Outside(_ctx, "edit_upload_002") + ": " + _code + "\n";
            _text += Outside(_ctx, "edit_upload_003") + ": " + _stageName + "\n";
            _text += Outside(_ctx, "edit_upload_004") + ": " + _editorName + "\n";
            // The link line needs both an address and a well-formed stage code; without either,
            // the code, name and editor lines are still shared.
            if (!publicUrl.empty() && Proc::IsStageCode(_code))
                _text += publicUrl + "/" + STAGE_LINK_FRAGMENT + _code + "\n";
            break;
    }
    _text += "\n";
    _url = "iOS: " + Outside(_ctx, "url_ios_store") + "\nAndroid: " + Outside(_ctx, "url_android_store") + "\n#vantile";
}

void ShareButtonModel::ShareScreenShot() {
    // The progress path arrives here with the button still enabled. It stays disabled until
    // _Share, where both the image and the plain path end.
    _EnabledButton(false);
    // Nothing is captured in this mode, so there is no wait either.
    if (_mode == MODE::STAGE_NOIMAGE) {
        _Share("");
        return;
    }
    // The full path, so the message names the file wherever the game was started from.
    const std::string path =
        std::filesystem::absolute(std::filesystem::path(_ctx.save.Folder()) / SS_FILE_NAME).lexically_normal().string();
    // The last share's picture must not pass for this one if the capture fails.
    std::error_code ignored;
    // The error_code form does not throw, so a file that cannot be removed does not stop the
    // share.
    std::filesystem::remove(path, ignored);
    _ctx.requests.RequestScreenCapture(path);
    // The capture is only requested above, so the file is looked for after a wait. The path is
    // captured by value because this function has returned by then.
    scene().timers().After(CAPTURE_WAIT, &gameObject(), [this, path] {
        std::error_code error;
        // An error while checking also gives false, and the share then goes out without a picture.
        if (std::filesystem::exists(path, error)) {
            _Share(path);
            return;
        }
        base::Log::Warning("share: the screenshot " + path + " was not written; sharing without it");
        _Share("");
    });
}

void ShareButtonModel::_Share(const std::string& imagePath) {
    const engine::ShareOutcome outcome = engine::PlatformServices::Share(_text, _url, imagePath);
    // Enabled again before the outcome is examined, so the player can retry after a failure too.
    _EnabledButton(true);
    const LocalizedManager& texts = _ctx.texts;
    switch (outcome) {
        case engine::ShareOutcome::SHARED: break;
        case engine::ShareOutcome::COPIED:
            // With a picture, the message adds its path in smaller type so the player can find the
            // file; without one, a different text is shown.
            ShowMessage(_ctx, imagePath.empty()
                                  ? texts.GetText("share_003")
                                  : texts.GetText("share_002") + "\n\n<size=70%>" + imagePath + "</size>");
            break;
        case engine::ShareOutcome::FAILED: ShowMessage(_ctx, texts.GetText("share_004")); break;
    }
}

void ShareButtonModel::_EnabledButton(bool isEnabled) {
    gameObject().GetComponent<engine::Button>()->interactable = isEnabled;
}
