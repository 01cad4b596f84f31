// Base of the three pages of the menu canvas.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "session/GameContext.h"

namespace engine {
class GameObject;
class ScrollRect;
}

class AbstractPageModel : public engine::Component {
public:
    explicit AbstractPageModel(GameContext& ctx) : _ctx(ctx) {}

    // Fills the page from the current data; runs every time the menu is set up.
    virtual void SetupPage() = 0;
    // The page has become the current page: it appends its page action to the menu's history.
    virtual void ChangedPage() = 0;

protected:
    // Makes `count` buttons from `source` in the scroll view's content, `columns` to a row of
    // `cell`-sized cells centred under the content's top, named `prefix` and their number from 1;
    // the content grows to hold the rows.
    std::vector<engine::GameObject*> FillGrid(engine::ScrollRect& scroll, const engine::Template& source, int count,
                                              int columns, engine::Vec2 cell, const std::string& prefix);

    GameContext& _ctx;
};
