// Starting a replay, and the messages when none can start.
#include "ui/WatchReplay.h"

#include <utility>

#include "base/Log.h"
#include "core/rules/Define.h"
#include "online/ConnectionManager.h"
#include "session/PlayFlow.h"
#include "session/ReplayFlow.h"
#include "session/Windows.h"
#include "texts/LocalizedManager.h"

namespace watch_replay {

// Starts replays from recorded actions. Start has the replay flow prepare them and moves the play
// flow to the level only on success; MakerClear fetches the actions of a world stage first and
// then goes through Start. The level shown now is handed to Prepare before GoTo changes it, as the
// place to return to.
bool Start(GameContext& ctx, int level, const std::string& actions) {
    if (!ctx.replay.Prepare(level, actions, ctx.play.Level())) {
        base::Log::Warning("replay: " + ReplayFlow::Check(actions));
        ctx.windows.Message(ctx.texts.GetText("replay_004"), MessageMode::ONE);
        return false;
    }
    ctx.play.GoTo(level);
    return true;
}

// Returns at once; the result comes through one of two callbacks. They keep a pointer to the
// context, which must outlive the request.
void MakerClear(GameContext& ctx, const std::string& objectId, engine::GameObject* owner,
                std::function<void()> started) {
    using ERROR = ConnectionManager::MAKER_CLEAR_ERROR;
    GameContext* context = &ctx;
    ctx.connection.GetMakerClear(
        objectId,
        [context, objectId, started = std::move(started)](const std::string& moves, int32_t) {
            // Set before Start, because the world level number alone does not say which stage to
            // play.
            context->play.SetWorldObjectId(objectId);
            if (!Start(*context, Define::STAGE_WORLD_LEVEL, moves)) return;
            // Runs only after a successful start, and may be empty.
            if (started) started();
        },
        [context](ERROR why) {
            LocalizedManager& texts = context->texts;
            const std::string text = why == ERROR::LOCKED ? texts.GetText("replay_001")
                                     : why == ERROR::NOT_KEPT
                                         ? texts.GetText("replay_002")
                                         : texts.GetText("replay_003") + "\n\n" + texts.GetText("error_message_001");
            context->windows.Message(text, MessageMode::ONE);
        },
        owner);
}

}  // namespace watch_replay
