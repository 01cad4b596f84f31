// Field refusal note.
#include "ui/FieldRefusalNote.h"

#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "text_rules/TextRules.h"
#include "texts/LocalizedManager.h"
#include "texts/TextFormat.h"

namespace {

// Filters the characters typed into a field and names the refused one in a note beside it. Typed
// characters pass through the callback set in OnCreate, while whole texts go through Accepts; both
// end in _Refuse, which uses this UTF-8 encoder to put the character into the message. Bind must
// come before OnCreate, which uses the field at once.
std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+3042 becomes E3 81 82.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

void FieldRefusalNote::Bind(const Refs& refs) {
    engine::RequireRefs("FieldRefusalNote", {{"field", refs.field}, {"noteText", refs.noteText}});
    _refs = refs;
}

void FieldRefusalNote::OnCreate() {
    _refs.field->onValidateInput = [this](const std::string&, size_t, char32_t c) -> char32_t {
        if (!_Keeps(c)) {
            _Refuse(c);
            return 0;
        }
        return c;
    };
}

void FieldRefusalNote::OnEnable() {
    // Without an earlier refusal the note is left untouched.
    if (_refusing) _ShowHint();
}

bool FieldRefusalNote::_Keeps(char32_t c) const { return Proc::CheckCharType(c, _rule == RULE::STAGE_NAME); }

bool FieldRefusalNote::Accepts(const std::string& text) {
    const char32_t refused = Proc::FirstRefusedChar(text, _rule == RULE::STAGE_NAME);
    // A text that passes does not clear the note, so an earlier refusal stays visible.
    if (refused == 0) return true;
    _Refuse(refused);
    return false;
}

void FieldRefusalNote::_Refuse(char32_t c) {
    _refusing = true;
    const bool space = c == U' ';
    // The space is tested first because it has its own message under either rule.
    const char* key = space ? "input_refused_003" : _rule == RULE::NAME ? "input_refused_001" : "input_refused_002";
    _refs.noteText->text = FormatText(_ctx.texts.GetText(key), {Utf8(c)});
}

void FieldRefusalNote::_ShowHint() {
    _refusing = false;
    _refs.noteText->text = _hintKey.empty() ? std::string() : _ctx.texts.GetText(_hintKey);
}
