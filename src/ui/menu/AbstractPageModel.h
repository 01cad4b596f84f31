// Base of the three pages of the menu canvas.
#pragma once

#include "engine/Component.h"
#include "session/GameContext.h"

class AbstractPageModel : public engine::Component {
public:
    explicit AbstractPageModel(GameContext& ctx) : _ctx(ctx) {}

    // Fills the page from the current data; runs every time the menu is set up.
    virtual void SetupPage() = 0;
    // The page has become the current page: it appends its page action to the menu's history.
    virtual void ChangedPage() = 0;

protected:
    GameContext& _ctx;
};
