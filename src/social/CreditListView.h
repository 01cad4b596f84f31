// One line of the credits: its text in the size and colour of its kind, the highlight behind the
// player's own sponsor line, and for the cast two small pieces with the character's eyes.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Text;
}
class BaseMapChipUiView;

class CreditListView : public engine::Component {
public:
    enum class TYPE : int { HEADING = 0, BODY = 1, FOOTER = 2 };
    enum class ICON : int { NONE = 0, PELLOR = 1, TAVI = 2, ORRIN = 3, DIB = 4, PELLIE = 5, KESH = 6 };

    // What the builder hands in; Bind names any part left empty.
    struct Refs {
        engine::GameObject* myBackground = nullptr;
        engine::Text* creditText = nullptr;
        BaseMapChipUiView* leftMapChip = nullptr;
        BaseMapChipUiView* rightMapChip = nullptr;
    };
    void Bind(const Refs& refs);

    void Setup(const std::string& text, float size, engine::Color color, bool isMy, ICON icon, bool isEven);

private:
    Refs _refs;
};
