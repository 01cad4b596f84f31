// The localized text component.
#include "texts/LocalizedTextView.h"

#include "base/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "texts/LocalizedManager.h"
#include "texts/TextFormat.h"

void LocalizedTextView::SetupText() {
    auto* text = gameObject().GetComponent<engine::Text>();
    if (!text) {
        // A scene fault: the view was put on an object without a text.
        base::Log::Error("LocalizedTextView on " + gameObject().Path() + " has no text");
        return;
    }
    text->text = FormatText(_ctx.texts.GetText(_textKey, _isSpaceLinebreak), _values);
}
