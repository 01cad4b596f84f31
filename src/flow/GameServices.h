// The owner of one player's game state: everything a GameContext refers to. A game session holds
// one; tests that build parts of the game without a whole session hold their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/VibrationUtil.h"
#include "base/Random.h"
#include "engine/SessionRequests.h"
#include "online/ConnectionManager.h"
#include "online/WorldStageDataManager.h"
#include "save/SaveManager.h"
#include "session/ControllerManager.h"
#include "session/GameContext.h"
#include "session/HintFlow.h"
#include "session/PlayFlow.h"
#include "session/ReplayFlow.h"
#include "session/Screens.h"
#include "session/Windows.h"
#include "texts/HelpManager.h"
#include "texts/LocalizedManager.h"

class GameServices {
public:
    // `dataFolder`: where the save lives (empty: DataFolder::Resolve()); `seed` seeds the random
    // source (none: the device's entropy, so every player draws other stage codes).
    explicit GameServices(std::string dataFolder = "", std::optional<uint64_t> seed = std::nullopt);
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    GameContext& Context() { return _context; }

    base::Random random;
    SaveManager save;
    LocalizedManager texts;
    HelpManager help;
    ControllerManager controllers;
    ConnectionManager connection;
    WorldStageDataManager worldStages;
    VibrationUtil vibration;
    PlayFlow play;
    HintFlow hints;
    ReplayFlow replay;
    engine::SessionRequests requests;
    Windows windows;
    Screens screens;

private:
    GameContext _context;
};
