// Shows the text of one key on the engine text of its object, in the current language.
#pragma once

#include <string>
#include <vector>

#include "texts/AbstractLocalizedView.h"

class LocalizedTextView : public AbstractLocalizedView {
public:
    using AbstractLocalizedView::AbstractLocalizedView;

    // Write-only settings; the new key shows at the next SetupText().
    void TextKey(std::string key) { _textKey = std::move(key); }
    // Keep ordinary spaces, so long texts may also break at spaces.
    void SetSpaceLinebreak(bool value) { _isSpaceLinebreak = value; }
    // What fills the text's {0}, {1} ... placeholders.
    void Values(std::vector<std::string> values) { _values = std::move(values); }

    // Puts GetText(key) on the object's engine::Text; nothing when the object has none.
    void SetupText() override;

private:
    std::string _textKey;
    std::vector<std::string> _values;
    bool _isSpaceLinebreak = false;
};
