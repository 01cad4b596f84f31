// Short device vibrations of three strengths, at most one per 0.05 s of game time; one per game
// session, reached through the GameContext.
#pragma once

#include <cstdint>

#include "engine/GameTime.h"

class SaveManager;

class VibrationUtil {
public:
    enum class TYPE { LONG = 1, MIDDLE = 2, SHORT = 3 };

    // The stored vibration setting comes from `save`.
    explicit VibrationUtil(const SaveManager& save) : _save(save) {}
    VibrationUtil(const VibrationUtil&) = delete;
    VibrationUtil& operator=(const VibrationUtil&) = delete;

    // Vibrates unless the device cannot, the stored setting is off, or another vibration (of any
    // strength) came less than _INTERVAL ago.
    void DoVibration(TYPE type);
    // LONG 100 ms, MIDDLE 20 ms, SHORT 5 ms; 0 for any other value.
    static int Milliseconds(TYPE type);

    // The game clock the interval is measured on (the scene's; the sound controller sets it).
    // A new clock starts a new game, so the last vibration time goes back to 0.
    void UseClock(const engine::GameTime* clock);
    // Drops `clock` if it is the one in use (its scene is going away).
    void ForgetClock(const engine::GameTime* clock);
    double LastTime() const { return _lastTime; }

private:
    static constexpr double _INTERVAL = 0.05;

    static void _Vibrate(int64_t ms);

    const SaveManager& _save;
    double _lastTime = 0.0;
    const engine::GameTime* _clock = nullptr;
};
