// Guards a text field with a character rule of the text rules: a character the rule cannot keep
// is refused as it is typed, and the note under the field says which and why, so no name is
// changed behind the player's back. The latest refusal stays named until the field's window
// opens again, when the note shows its hint (or nothing) once more.
#pragma once

#include <string>

#include "engine/Component.h"
#include "session/GameContext.h"

namespace engine {
class InputField;
class Text;
}

class FieldRefusalNote : public engine::Component {
public:
    // Names, without spaces; stage names, with them.
    enum class RULE : int { NAME = 1, STAGE_NAME = 2 };

    // What the builder hands in; Bind names any part left empty. hintKey is the note's text while
    // nothing is refused (empty for none).
    struct Refs {
        engine::InputField* field = nullptr;
        engine::Text* noteText = nullptr;
    };
    FieldRefusalNote(GameContext& ctx, RULE rule, std::string hintKey = {})
        : _ctx(ctx), _rule(rule), _hintKey(std::move(hintKey)) {}
    void Bind(const Refs& refs);

    // Installs the filter on the field.
    void OnCreate() override;
    void OnEnable() override;

    // Whether the rule keeps the whole text; if not, the note names its first refused character.
    bool Accepts(const std::string& text);
    bool IsRefusing() const { return _refusing; }

private:
    bool _Keeps(char32_t c) const;
    void _Refuse(char32_t c);
    void _ShowHint();

    GameContext& _ctx;
    RULE _rule;
    std::string _hintKey;
    Refs _refs;
    bool _refusing = false;
};
