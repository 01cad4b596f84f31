// What a component of the game reaches beyond its own scene references: the session's save,
// texts, help, controller registry, backend access, world stage cache, vibration, random
// source, play flow, hint, replay, requests to its host, windows service and screens service. One per game
// session; the scene builders hand it to the components they create.
#pragma once

namespace base {
class Random;
}
namespace engine {
class SessionRequests;
}
class ConnectionManager;
class ControllerManager;
class HelpManager;
class HintFlow;
class LocalizedManager;
class PlayFlow;
class ReplayFlow;
class SaveManager;
class Screens;
class VibrationUtil;
class Windows;
class WorldStageDataManager;

struct GameContext {
    SaveManager& save;
    LocalizedManager& texts;
    HelpManager& help;
    ControllerManager& controllers;
    ConnectionManager& connection;
    WorldStageDataManager& worldStages;
    VibrationUtil& vibration;
    base::Random& random;
    PlayFlow& play;                     // what is being played and what its clear means
    HintFlow& hints;                    // the play's hint and where its search runs
    ReplayFlow& replay;                 // a kept clear played back on the board
    engine::SessionRequests& requests;  // to its host: quit, a screen capture
    Windows& windows;                   // the pop-up windows and messages
    Screens& screens;                   // the canvases, for the parts below the screen controller
};
