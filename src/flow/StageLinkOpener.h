// A link to a world stage (the page opened at "#/stage/CODE", `vantile --stage CODE`): once the
// title has started the game as always and the menu is up, the stage's information window opens
// over it; a code that names no stage, or only a withdrawn one, is told in a message.
#pragma once

#include <string>

#include "engine/Component.h"
#include "online/ConnectionManager.h"
#include "session/GameContext.h"

class StageLinkOpener : public engine::Component {
public:
    // `code` as the link gave it; one that is no stage code is answered as an unknown one.
    StageLinkOpener(GameContext& ctx, std::string code) : _code(std::move(code)), _ctx(ctx) {}

    // The code of a page address's fragment "#/stage/CODE" (unchecked); "" for any other fragment.
    static std::string CodeOfFragment(const std::string& fragment);

    void Update() override;

private:
    void _Answered(ConnectionManager::STAGE_BY_CODE found, const std::string& objectId);
    void _Message(const std::string& text);
    // The code as a message may show it: what the link gave, cut short, without rich-text tags.
    std::string _ShownCode() const;

    const std::string _code;
    bool _isAsked = false;
    GameContext& _ctx;
};
