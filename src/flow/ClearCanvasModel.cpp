// The clear screen's two sequences.
#include "flow/ClearCanvasModel.h"

#include <algorithm>
#include <iterator>

#include "audio/BgmList.h"
#include "audio/SeList.h"
#include "audio/SoundController.h"
#include "audio/VibrationUtil.h"
#include "base/Random.h"
#include "core/rules/Define.h"
#include "engine/GameObject.h"
#include "engine/SceneRefs.h"
#include "engine/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/MainController.h"
#include "flow/SpriteParticleView.h"
#include "looks/Palette.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/PlayFlow.h"
#include "session/Windows.h"
#include "social/CreditController.h"
#include "social/SponsorAreaModel.h"
#include "texts/LocalizedManager.h"
#include "ui/WatchReplay.h"
#include "ui/windows/StageInfoWindowModel.h"

namespace {

// Every object of the screen is laid out by a rect.
engine::RectTransform& RectOf(const engine::GameObject& object) {
    // Runs the clear screen in two stages that must come in order. Setup picks the type, hides the
    // areas, replaces old particles with a prefilled flow and sets the message; ChangedClearPhase
    // then plays the sequence for that type. The sequences are lists of timers started together
    // through _At, each firing a tween, a sound or a window at its own offset. FixedUpdate keeps
    // adding particles throughout, and both types leave through _ToMenuLevel.
    return *object.GetComponent<engine::RectTransform>();
}

}  // namespace

const char* ClearCanvasModel::TypeName(TYPE type) {
    switch (type) {
        case TYPE::BASE: return "BASE";
        case TYPE::WORLD: return "WORLD";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

void ClearCanvasModel::Bind(const Refs& refs) {
    engine::RequireRefs("ClearCanvasModel", {{"particleTemplate", refs.particleTemplate},
                                             {"backImage", refs.backImage},
                                             {"clearMessageText", refs.clearMessageText},
                                             {"scoreArea", refs.scoreArea},
                                             {"scoreBackImage", refs.scoreBackImage},
                                             {"totalScoreText", refs.totalScoreText},
                                             {"creditScrollView", refs.creditScrollView},
                                             {"menuArea", refs.menuArea},
                                             {"rankingButton", refs.rankingButton},
                                             {"exitButton", refs.exitButton},
                                             {"watchButton", refs.watchButton},
                                             {"loadingIcon", refs.loadingIcon},
                                             {"sponsorArea", refs.sponsorArea}});
    _refs = refs;
}

// Bind has to run before this, because the buttons are used here without a check.
void ClearCanvasModel::OnCreate() {
    _refs.rankingButton->onClick.Add([this] { _ctx.windows.Show(WindowId::RANKING); }, &gameObject());
    _refs.exitButton->onClick.Add([this] { _OnClickExitButton(); }, &gameObject());
    _refs.watchButton->onClick.Add([this] { _OnClickWatchButton(); }, &gameObject());
}

void ClearCanvasModel::FixedUpdate() {
    // At steps of _PHYSICS_STEP, a rate of 0.2 gives about ten particles a second.
    if (_ctx.random.Value() < _SPRITE_PARTICLE_RATE) _AddSpriteParticle(0);
}

engine::Vec2 ClearCanvasModel::_LayerSize() const { return RectOf(gameObject()).Size(); }

void ClearCanvasModel::_At(double seconds, std::function<void()> fn) {
    scene().timers().After(seconds, &gameObject(), std::move(fn));
}

void ClearCanvasModel::Setup(TYPE type) {
    // Stored before the prefill below, since _AddSpriteParticle chooses position and motion by
    // _type.
    _type = type;
    engine::GameObject* sponsor = &_refs.sponsorArea->gameObject();
    // Hidden for both types; only _ShowTypeBase turns these areas on again, so a world clear never
    // shows them.
    for (engine::GameObject* hidden : {_refs.scoreArea, _refs.creditScrollView, sponsor, _refs.menuArea}) {
        hidden->SetActive(false);
    }
    for (const auto& child : _refs.backImage->children()) {
        // Clears particles left from an earlier showing; other children of the back image stay.
        if (child->GetComponent<SpriteParticleView>()) scene().Destroy(child.get());
    }
    // 8 s at 0.02 s a step makes 400 steps, so about 80 particles at the 0.2 rate. The step number
    // n becomes the particle's age, which spreads them along their paths instead of starting them
    // together.
    const int steps = static_cast<int>(_PREFILL_TIME / _PHYSICS_STEP);
    for (int n = 0; n < steps; ++n) {
        if (_ctx.random.Value() < _SPRITE_PARTICLE_RATE) _AddSpriteParticle(n);
    }
    // Half a layer height down: -640 on a layer 1280 high. The BASE sequence later slides the
    // message from here to its end position, while WORLD leaves it in place.
    RectOf(_refs.clearMessageText->gameObject()).SetAnchoredPositionY(-_LayerSize().y / 2.0f);
    switch (_type) {
        case TYPE::BASE:
            _refs.clearMessageText->text = _ctx.texts.GetText("clear_001");
            // The callback is set before Setup so that a reload raised during Setup already finds
            // it.
            _refs.sponsorArea->ReloadCb([this] { _SetupCredit(); });
            _refs.sponsorArea->Setup();
            // Offered only when the save holds at least one step of a best clear for that stage,
            // as there is nothing to play back otherwise.
            _refs.watchButton->gameObject().SetActive(
                SaveManager::StepsOfMoves(_ctx.save.GetBestStepMoves(_ctx.play.PrevLevel())) > 0);
            break;
        case TYPE::WORLD: _refs.clearMessageText->text = _ctx.texts.GetText("clear_002"); break;
    }
}

void ClearCanvasModel::ChangedClearPhase() {
    switch (_type) {
        case TYPE::BASE: _ShowTypeBase(); break;
        case TYPE::WORLD: _ShowTypeWorld(); break;
    }
}

// addFrame is the age in steps the particle should appear to have; FixedUpdate passes 0 for one
// that starts now.
void ClearCanvasModel::_AddSpriteParticle(int addFrame) {
    engine::GameObject& particle = scene().Instantiate(_refs.particleTemplate, _refs.backImage);
    auto* view = particle.GetComponent<SpriteParticleView>();
    if (_type == TYPE::BASE) {
        const engine::Vec2 layer = _LayerSize();
        engine::RectTransform& rect = RectOf(particle);
        const float x = -layer.x / 2.0f + _ctx.random.Value() * layer.x;
        // Starts the particle hidden just below the lower edge: on a 720 by 1280 layer, a particle
        // 40 high sits at y -680, and a draw of 0.25 puts it at x -180. WORLD particles keep the
        // template's position and move radially instead.
        rect.SetAnchoredPosition({x, -(rect.Size().y + layer.y / 2.0f)});
    }
    const bool square = _ctx.random.Value() < 0.5f;
    view->Setup(_type == TYPE::BASE ? SpriteParticleView::TYPE::LINEAR : SpriteParticleView::TYPE::RADIAL,
                square ? SpriteParticleView::SP::SQUARE : SpriteParticleView::SP::SIGN, _ctx.random);
    // A celebration: confetti in the looks' bright colours, stronger than the drifting sparks.
    const Palette::Rgba festive[] = {Palette::Yellow(), Palette::LightYellow(), Palette::White(), Palette::Pink(),
                                     Palette::Green()};
    // The bound comes from the array itself, so a tint can be added to the list without touching
    // the draw.
    const Palette::Rgba tint = festive[_ctx.random.Range(0, static_cast<int>(std::size(festive)))];
    view->Tint({tint.r, tint.g, tint.b, 1.0f}, _FESTIVE_ALPHA_GAIN);
    // Comes after Setup and Tint, so the particle is aged with its motion and colour already
    // chosen.
    if (addFrame > 0) view->AddFrame(addFrame);
}

std::string ClearCanvasModel::TotalScoreText() const {
    // The shown total is capped at MAX_TOTAL_STEP_SCORE; the saved one is not changed.
    const int32_t total = std::min(_ctx.save.GetTotalStepScore(), Define::MAX_TOTAL_STEP_SCORE);
    return _ctx.texts.GetText("menu_base_003") + " " + (total == 0 ? std::string("-") : std::to_string(total));
}

const std::string& ClearCanvasModel::ShownTotalScore() const { return _refs.totalScoreText->text; }

// The credits controller builds the roll (developer, sponsors, cast) into the list.
void ClearCanvasModel::_SetupCredit() {
    if (CreditController* credit = _ctx.controllers.Credit()) {
        credit->RebuildCredit(_refs.creditScrollView, _refs.loadingIcon, CreditController::MODE::CLEAR);
    }
}

void ClearCanvasModel::_StartBGM() {
    const MainController* main = _ctx.controllers.Main();
    // This runs seconds after the sequence began, when the player may already have left the
    // screen; the phase check keeps the clear music from starting elsewhere.
    if (!main || main->Phase() != MainController::PHASE::CLEAR) return;
    if (SoundController* sound = _ctx.controllers.Sound()) sound->PlayBgm(BgmList::ID_003);
}

void ClearCanvasModel::_ShowTypeBase() {
    if (SoundController* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_012, 0.4f);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::LONG);
    _refs.scoreArea->SetActive(true);
    // Everything that will move is first put at its starting point: the bar at zero width, the
    // credits one layer width to the right, the menu its own height below. The timers further down
    // bring them in, so this has to be done before they fire.
    _refs.scoreBackImage->transform().localScale.x = 0.0f;
    _refs.totalScoreText->text = TotalScoreText();
    const engine::Vec2 layer = _LayerSize();
    // The sponsor area rides in with the credits it feeds.
    engine::GameObject* sponsor = &_refs.sponsorArea->gameObject();
    for (engine::GameObject* credits : {_refs.creditScrollView, sponsor}) {
        credits->SetActive(true);
        RectOf(*credits).SetAnchoredPositionX(layer.x);
    }
    _refs.menuArea->SetActive(true);
    engine::RectTransform& menu = RectOf(*_refs.menuArea);
    menu.SetAnchoredPositionY(-menu.Size().y);

    // The timers capture this by reference, which is sound after the method returns because it
    // refers to the scene's own object and not to a local copy.
    engine::Tweens& tweens = scene().tweens();
    auto se = [this] {
        if (SoundController* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_004);
    };
    // The message slides from 0.5 to 1.0 s, and the score bar starts as it arrives.
    _At(0.5, [this, &tweens] {
        engine::GameObject* message = &_refs.clearMessageText->gameObject();
        engine::RectTransform* rect = &RectOf(*message);
        tweens.To(message, rect->anchoredPosition().y, _CLEAR_MESSAGE_TEXT_END_POS_Y, 0.5f, engine::Ease::OUT_QUAD,
                  [rect](float y) { rect->SetAnchoredPositionY(y); });
    });
    _At(1.0, [this, &tweens] {
        engine::GameObject* bar = _refs.scoreBackImage;
        tweens.To(bar, 0.0f, 1.0f, 0.35f, engine::Ease::OUT_BACK,
                  [bar](float s) { bar->transform().localScale.x = s; });
    });
    // The three sounds each fall in the middle of a 0.35 s tween, here 1.0 + 0.175.
    _At(1.175, se);
    // Starts as the bar's tween ends at 1.35 s. Both parts use the same distance, time and easing,
    // so they travel as one.
    _At(1.35, [this, &tweens, sponsor] {
        for (engine::GameObject* credits : {_refs.creditScrollView, sponsor}) {
            engine::RectTransform* rect = &RectOf(*credits);
            tweens.To(credits, rect->anchoredPosition().x, 0.0f, 0.35f, engine::Ease::OUT_BACK,
                      [rect](float x) { rect->SetAnchoredPositionX(x); });
        }
    });
    _At(1.525, se);
    // The menu comes last and is in place at 2.05 s.
    _At(1.7, [this, &tweens] {
        engine::RectTransform* rect = &RectOf(*_refs.menuArea);
        tweens.To(_refs.menuArea, rect->anchoredPosition().y, 0.0f, 0.35f, engine::Ease::OUT_BACK,
                  [rect](float y) { rect->SetAnchoredPositionY(y); });
    });
    _At(1.875, se);
    // Three seconds after the last tween ends.
    _At(5.05, [this] { _StartBGM(); });
}

// Uses no score, credits or menu area: the information window takes their place, and closing it is
// what leads back to the menu.
void ClearCanvasModel::_ShowTypeWorld() {
    if (SoundController* sound = _ctx.controllers.Sound()) sound->PlaySe(SeList::ID_012, 0.4f);
    _ctx.vibration.DoVibration(VibrationUtil::TYPE::LONG);
    _At(1.5, [this] {
        auto* info = _ctx.windows.ShowModel<StageInfoWindowModel>(WindowId::STAGE_INFO);
        if (!info) return;
        info->SetupClearMode(_ctx.play.WorldObjectId(), false);
        info->CloseCb([this] { _ToMenuLevel(); });
    });
    // The window may be closed before this fires; _StartBGM then finds another phase and does
    // nothing.
    _At(4.5, [this] { _StartBGM(); });
}

void ClearCanvasModel::_OnClickExitButton() { _ToMenuLevel(); }

void ClearCanvasModel::_OnClickWatchButton() {
    // The same level Setup looked up when it decided whether to show the button, so the moves
    // passed on are the ones it found.
    const int level = _ctx.play.PrevLevel();
    watch_replay::Start(_ctx, level, _ctx.save.GetBestStepMoves(level));
}

// Shared by the exit button and the closing of the world stage's window, so a change here affects
// both ways out.
void ClearCanvasModel::_ToMenuLevel() { _ctx.play.GoTo(Define::STAGE_MENU_LEVEL); }
