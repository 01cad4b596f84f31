// Credits list.
#include "social/CreditController.h"

#include "engine/Scene.h"
#include "engine/SceneRefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "texts/LocalizedManager.h"

namespace {

using TYPE = CreditListView::TYPE;
using ICON = CreditListView::ICON;

// Asks for the sponsors and lays the credits out from top to bottom in a scroll view's content.
// StartCreateCredit keeps the target, the mode and the callback in members, because
// _CreateCreditList needs them when the answer comes. RebuildCredit clears the old lines and then
// takes the same path. Each line goes through _AddList, which styles it by type and mode and
// records its text.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

}  // namespace

void CreditController::Bind(const Refs& refs) {
    engine::RequireRefs("CreditController", {{"creditListTemplate", refs.creditListTemplate}});
    _refs = refs;
}

void CreditController::OnCreate() { _ctx.controllers.SetCredit(this); }

void CreditController::StartCreateCredit(engine::GameObject* sr, MODE mode, std::function<void()> cb) {
    _sr = engine::ObjectHandle(sr);
    _mode = mode;
    _cb = std::move(cb);
    // Both outcomes end in _CreateCreditList, so after a failed request the developer lines are
    // still built and the callback still runs.
    _ctx.connection.GetSponsor([this](const std::vector<ConnectionManager::Sponsor>& list) { _CreateCreditList(list); },
                               [this] { _CreateCreditList({}); }, &gameObject());
}

void CreditController::RebuildCredit(engine::GameObject* sr, engine::GameObject* loadingIcon, MODE mode) {
    auto* scroll = sr ? sr->GetComponent<engine::ScrollRect>() : nullptr;
    if (scroll && scroll->content()) {
        for (const auto& child : scroll->content()->gameObject().children()) scene().Destroy(child.get());
    }
    if (loadingIcon) loadingIcon->SetActive(true);
    // The icon is held by handle and looked up again when the list is done, since it may be gone
    // by then.
    StartCreateCredit(sr, mode, [icon = engine::ObjectHandle(loadingIcon)] {
        if (engine::GameObject* shown = icon.Get()) shown->SetActive(false);
    });
}

void CreditController::_CreateCreditList(const std::vector<ConnectionManager::Sponsor>& list) {
    _lines.clear();
    _sponsorNames.clear();
    engine::GameObject* sr = _sr.Get();
    auto* scroll = sr ? sr->GetComponent<engine::ScrollRect>() : nullptr;
    engine::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    engine::GameObject& parent = content->gameObject();
    // y is the position of the next line and grows more negative down the list.
    float y = -_CREDIT_LIST_PADDING;
    _AddList(parent, y, _ctx.texts.GetText("ui_credit_006", true), TYPE::HEADING, false, ICON::NONE, true);
    _AddList(parent, y - CREDIT_LIST_HEIGHT, DEVELOPER_NAME, TYPE::BODY, false, ICON::NONE, true);
    // Skips the heading, the developer line and a gap: from -20 through -100 to -220.
    y = y - CREDIT_LIST_HEIGHT - CREDIT_LIST_HEIGHT - _CREDIT_LIST_INTERVAL;
    if (!list.empty()) {
        _AddList(parent, y, _ctx.texts.GetText("ui_credit_007", true), TYPE::HEADING, false, ICON::NONE, true);
        y -= CREDIT_LIST_HEIGHT;
        for (const ConnectionManager::Sponsor& sponsor : list) {
            // The empty check comes first; otherwise a sponsor without an account would match a
            // player whose id is empty too.
            const bool isMy = !sponsor.Account().empty() && sponsor.Account() == _ctx.save.AccountObjectId();
            _AddList(parent, y, sponsor.SponsorName(), TYPE::BODY, isMy, ICON::NONE, true);
            _sponsorNames.push_back(sponsor.SponsorName());
            y -= CREDIT_LIST_HEIGHT;
        }
    }
    if (_mode == MODE::CLEAR) {
        // Without sponsors this gap adds to the one after the developer line, so the cast heading
        // lands at -260.
        y -= _CREDIT_LIST_INTERVAL;
        _AddList(parent, y, _ctx.texts.GetText("ui_credit_008", true), TYPE::HEADING, false, ICON::NONE, true);
        const struct {
            const char* name;
            ICON icon;
        } cast[] = {{"Pellor", ICON::PELLOR}, {"Tavi", ICON::TAVI},     {"Orrin", ICON::ORRIN},
                    {"Dib", ICON::DIB},       {"Pellie", ICON::PELLIE}, {"Kesh", ICON::KESH}};
        bool isEven = true;
        for (const auto& c : cast) {
            // Moves down before adding, so after the loop y is still that of the last cast line.
            // That is why the footer's offset below includes a line height as well as the gap.
            y -= CREDIT_LIST_HEIGHT;
            _AddList(parent, y, c.name, TYPE::BODY, false, c.icon, isEven);
            isEven = !isEven;
        }
        y -= CREDIT_LIST_HEIGHT + _CREDIT_LIST_INTERVAL;
        _AddList(parent, y, _ctx.texts.GetText("ui_credit_009", true), TYPE::FOOTER, false, ICON::NONE, true);
        y -= CREDIT_LIST_HEIGHT;
    }
    // y now lies just below the last line, apart from the gap left when the menu has no sponsors.
    // One sponsor in the menu gives y = -380 and a height of 400.
    content->SetHeight(-y + _CREDIT_LIST_PADDING);
    scroll->SetVerticalNormalizedPosition(1.0f);
    if (_cb) {
        // The callback is taken out of the member before it runs, so it can start another build
        // and store a new callback without that one being cleared afterwards.
        auto cb = std::move(_cb);
        _cb = nullptr;
        cb();
    }
}

void CreditController::_AddList(engine::GameObject& parent, float posY, const std::string& text, TYPE type, bool isMy,
                                ICON icon, bool isEven) {
    float size = 0.0f;
    engine::Color color{0, 0, 0, 1};
    const bool clear = _mode == MODE::CLEAR;
    switch (type) {
        case TYPE::HEADING:
            size = 60.0f;
            color = clear ? Rgb(255, 227, 90) : Rgb(239, 53, 67);
            break;
        case TYPE::BODY:
            size = 48.0f;
            color = clear ? Rgb(255, 255, 255) : Rgb(81, 37, 7);
            break;
        case TYPE::FOOTER:
            // Only the clear screen adds a footer; in menu mode this type would keep size 0 and
            // black.
            if (clear) {
                size = 48.0f;
                color = Rgb(255, 227, 90);
            }
            break;
    }
    _lines.push_back(text);
    engine::GameObject& line = scene().Instantiate(_refs.creditListTemplate, &parent, {0, posY, 0});
    line.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, posY});
    line.GetComponent<CreditListView>()->Setup(text, size, color, isMy, icon, isEven);
}
