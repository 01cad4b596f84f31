// Text lookup, the language setting and the refresh of the registered text views.
#include "texts/LocalizedManager.h"

#include <algorithm>

#include "engine/SystemLocale.h"
#include "save/SaveManager.h"
#include "texts/AbstractLocalizedView.h"

namespace {
constexpr const char* _NO_BREAK_SPACE = "\xC2\xA0";
}

std::string LocalizedManager::GetText(const std::string& key, bool isSpaceLinebreak) const {
    const auto& data = _master.Data();
    auto it = data.find(key);
    if (it == data.end()) return "";
    const std::string& text = GetCode() == CODE::JA ? it->second.ja : it->second.en;
    if (isSpaceLinebreak) return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == ' ') {
            out += _NO_BREAK_SPACE;
        } else {
            out += c;
        }
    }
    return out;
}

LocalizedManager::CODE LocalizedManager::GetCode() const {
    // Any other stored value counts as English.
    return _save.LanguageCode() == static_cast<int32_t>(CODE::JA) ? CODE::JA : CODE::EN;
}

void LocalizedManager::SetCode(CODE code) {
    if (_save.LanguageCode() != static_cast<int32_t>(code)) _save.SetLanguageCode(static_cast<int32_t>(code));
    // By index: a refresh may register or remove views while the list is walked.
    for (size_t i = 0; i < _localizedObjList.size(); ++i) _localizedObjList[i]->SetupText();
}

LocalizedManager::CODE LocalizedManager::GetDefaultCode() const {
    return engine::SystemLocale::IsJapanese() ? CODE::JA : CODE::EN;
}

void LocalizedManager::AddChangedAction(AbstractLocalizedView* obj) {
    if (obj) _localizedObjList.push_back(obj);
}

void LocalizedManager::RemoveChangedAction(AbstractLocalizedView* obj) { std::erase(_localizedObjList, obj); }
