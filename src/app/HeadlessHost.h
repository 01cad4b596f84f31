// Runs the game without a window for a script: the hosts' one frame at a fixed frame time,
// software rendering on demand, pointer and keys injected by the script commands. Once the game
// has quit, frames tick it no more.
#pragma once

#include <functional>
#include <string>

#include "app/GameSession.h"
#include "app/GameStateDump.h"
#include "app/ScriptDriver.h"
#include "app/SessionFrame.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
struct InputState;
}  // namespace engine
namespace platform {
class HeadlessPlatform;
}

class HeadlessHost : public IScriptTarget {
public:
    // The platform must outlive the host.
    HeadlessHost(platform::HeadlessPlatform& platform, const GameOptions& options, bool drawEveryFrame = false);
    ~HeadlessHost() override;

    void Frames(int count) override;
    double FrameTime() const override;
    bool Tap(const std::string& path, std::string* error) override;
    void TapXY(float x, float y) override;
    void Press(float x, float y) override;
    void Move(float x, float y) override;
    void Release() override;
    void Swipe(const std::string& direction) override;
    bool Key(const std::string& name, std::string* error) override;
    void Type(const std::string& text) override;
    nlohmann::ordered_json Dump() override;
    bool Screenshot(const std::string& file, std::string* error) override;
    void Focus(bool gained) override;
    std::string Fault() const override { return _session.Fault(); }

    GameSession& Session() { return _session; }
    // Seconds spent updating and drawing so far (for the frame benchmark).
    double UpdateSeconds() const { return _frame.UpdateSeconds(); }
    double DrawSeconds() const { return _frame.DrawSeconds(); }

private:
    void _Frame(const std::function<void(engine::InputState&)>& inject = {});
    engine::GameObject* _FindTappable(const std::string& path, std::string* error);

    platform::HeadlessPlatform& _platform;
    GameSession _session;
    SessionFrame _frame;
};
