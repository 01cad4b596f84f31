// Text lookup in the current language; the language itself is a stored setting.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "texts/LocalizedTextMaster.h"

class AbstractLocalizedView;
class SaveManager;

class LocalizedManager {
public:
    enum class CODE : int32_t { EN = 1, JA = 2 };

    // The language is the save's setting.
    explicit LocalizedManager(SaveManager& save) : _save(save) {}
    LocalizedManager(const LocalizedManager&) = delete;
    LocalizedManager& operator=(const LocalizedManager&) = delete;

    // The text of `key` in the current language; "" for an unknown key. Unless
    // `isSpaceLinebreak`, spaces become no-break spaces so lines break only at line feeds.
    std::string GetText(const std::string& key, bool isSpaceLinebreak = false) const;
    CODE GetCode() const;
    // Stores the language when it changes, then refreshes every registered view in
    // registration order, also when the language stays the same.
    void SetCode(CODE code);
    // Japanese when the device language is Japanese, else English.
    CODE GetDefaultCode() const;

    // Views registered twice are refreshed twice; one removal takes every entry of the view.
    void AddChangedAction(AbstractLocalizedView* obj);
    void RemoveChangedAction(AbstractLocalizedView* obj);

    // This session's text table.
    LocalizedTextMaster& Master() { return _master; }
    const LocalizedTextMaster& Master() const { return _master; }

private:
    SaveManager& _save;
    LocalizedTextMaster _master;
    std::vector<AbstractLocalizedView*> _localizedObjList;
};
