// Window stack.
#include "ui/windows/WindowCanvasModel.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/windows/BaseWindowModel.h"

using WINDOW = WindowCanvasModel::WINDOW;

const std::vector<WINDOW>& WindowCanvasModel::AllWindows() {
    static const std::vector<WINDOW> all = {
        WINDOW::SETTING,  WINDOW::RANKING,        WINDOW::MENU,     WINDOW::UPLOAD,   WINDOW::UPLOAD_SUCCESS,
        WINDOW::STAGE_INFO, WINDOW::LANGUAGE,     WINDOW::CREDIT,   WINDOW::ACCOUNT,  WINDOW::ACCOUNT_DELETE,
        WINDOW::HELP,     WINDOW::TEMPLATE,       WINDOW::AD_PLAY,  WINDOW::REVIEW,   WINDOW::MESSAGE,
        WINDOW::MESSAGE2, WINDOW::LOADING,
    };
    return all;
}

const char* WindowCanvasModel::WindowName(WINDOW window) {
    switch (window) {
        case WINDOW::SETTING: return "SETTING";
        case WINDOW::RANKING: return "RANKING";
        case WINDOW::MENU: return "MENU";
        case WINDOW::UPLOAD: return "UPLOAD";
        case WINDOW::UPLOAD_SUCCESS: return "UPLOAD_SUCCESS";
        case WINDOW::STAGE_INFO: return "STAGE_INFO";
        case WINDOW::LANGUAGE: return "LANGUAGE";
        case WINDOW::CREDIT: return "CREDIT";
        case WINDOW::ACCOUNT: return "ACCOUNT";
        case WINDOW::ACCOUNT_DELETE: return "ACCOUNT_DELETE";
        case WINDOW::HELP: return "HELP";
        case WINDOW::TEMPLATE: return "TEMPLATE";
        case WINDOW::AD_PLAY: return "AD_PLAY";
        case WINDOW::REVIEW: return "REVIEW";
        case WINDOW::MESSAGE: return "MESSAGE";
        case WINDOW::MESSAGE2: return "MESSAGE2";
        case WINDOW::LOADING: return "LOADING";
    }
    return "?";
}

void WindowCanvasModel::OnCreate() {
    for (WINDOW window : AllWindows()) {
        if (engine::GameObject* object = _GetWindow(window)) object->SetActive(false);
    }
    _windowList.clear();
}

engine::GameObject* WindowCanvasModel::_GetWindow(WINDOW window) const {
    switch (window) {
        case WINDOW::SETTING: return _settingWindow;
        case WINDOW::RANKING: return _rankingWindow;
        case WINDOW::MENU: return _menuWindow;
        case WINDOW::UPLOAD: return _uploadWindow;
        case WINDOW::UPLOAD_SUCCESS: return _uploadSuccessWindow;
        case WINDOW::STAGE_INFO: return _stageInfoWindow;
        case WINDOW::LANGUAGE: return _languageWindow;
        case WINDOW::CREDIT: return _creditWindow;
        case WINDOW::ACCOUNT: return _accountWindow;
        case WINDOW::ACCOUNT_DELETE: return _accountDeleteWindow;
        case WINDOW::HELP: return _helpWindow;
        case WINDOW::TEMPLATE: return _templateWindow;
        case WINDOW::AD_PLAY: return _adPlayWindow;
        case WINDOW::REVIEW: return _reviewWindow;
        case WINDOW::MESSAGE: return _messageWindow;
        case WINDOW::MESSAGE2: return _messageWindow2;
        case WINDOW::LOADING: return _loadingWindow;
    }
    return nullptr;
}

engine::GameObject* WindowCanvasModel::Show(WINDOW window) {
    engine::GameObject* object = _GetWindow(window);
    if (!object) return nullptr;
    BaseWindowModel* model = object->GetComponent<BaseWindowModel>();
    if (!model) return object;
    model->Show();
    if (std::find(_windowList.begin(), _windowList.end(), model) == _windowList.end()) _windowList.push_back(model);
    return object;
}

engine::GameObject* WindowCanvasModel::Hide(WINDOW window) {
    engine::GameObject* object = _GetWindow(window);
    if (!object) return nullptr;
    if (BaseWindowModel* model = object->GetComponent<BaseWindowModel>()) model->Hide();
    return object;
}

void WindowCanvasModel::RemoveWindowList(const BaseWindowModel* obj) { std::erase(_windowList, obj); }

void WindowCanvasModel::HideWindowLast() {
    if (_windowList.empty()) return;
    BaseWindowModel* last = _windowList.back();
    engine::GameObject* close = last->CloseButton();
    engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr;
    // The click listeners, as a press would run them, whether or not the button is interactable.
    if (button) {
        button->onClick.Invoke();
    } else {
        last->_OnClickCloseButton();
    }
}

void WindowCanvasModel::HideAllWindow() {
    for (WINDOW window : AllWindows()) {
        engine::GameObject* object = _GetWindow(window);
        if (!object || !object->activeSelf()) continue;
        if (BaseWindowModel* model = object->GetComponent<BaseWindowModel>()) model->Hide();
    }
}

std::vector<WINDOW> WindowCanvasModel::OpenWindows() const {
    std::vector<WINDOW> open;
    for (const BaseWindowModel* model : _windowList) {
        for (WINDOW window : AllWindows()) {
            const engine::GameObject* object = _GetWindow(window);
            if (object && object == &model->gameObject()) {
                open.push_back(window);
                break;
            }
        }
    }
    return open;
}
