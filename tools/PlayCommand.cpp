// vantile-tool play: replays actions on a board built by the real stage construction.
#include <cstdio>
#include <iostream>
#include <string>

#include "CommandRegistry.h"
#include "base/Log.h"
#include "flow/BoardSession.h"

namespace {

// Plays a list of actions against one board and prints the resulting session as a single JSON
// line. RunPlay checks the arguments and the action letters first, then decodes the layout, starts
// a BoardSession in plus or minus mode and applies the letters in order; the session holds the
// state between them. Bad input ends in Fail with status 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "vantile-tool play: %s\n", message.c_str());
    return 2;
}

int RunPlay(const tool::Args& args) {
    std::string layout;
    std::string moves;
    bool haveLayout = false;
    bool haveMoves = false;
    bool isPlus = true;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--minus") {
            isPlus = false;
        } else if (args[i] == "--layout" && i + 1 < args.size()) {
            layout = args[++i];
            haveLayout = true;
        } else if (args[i] == "--moves" && i + 1 < args.size()) {
            moves = args[++i];
            haveMoves = true;
        } else {
            return Fail("unexpected argument '" + args[i] + "'; usage: play --layout STRING [--minus] --moves SEQ");
        }
    }
    if (!haveLayout || !haveMoves) return Fail("usage: play --layout STRING [--minus] --moves SEQ");
    // The whole sequence is checked before anything is played, so LRX stops with an error and
    // prints no board.
    for (char c : moves) {
        if (std::string("LURDSB").find(c) == std::string::npos) {
            return Fail(std::string("unknown action '") + c + "' (use L U R D S B)");
        }
    }
    base::Log::SetSink({});
    StageDataModel stage;
    const StageDataModel::DecodeReport report = stage.Decode(layout);
    if (!report.ok()) return Fail("unusable layout: " + report.error);

    BoardSession session;
    session.Start(stage, isPlus);
    for (char c : moves) session.Apply(c);
    std::cout << session.ToJson().dump() << "\n";
    return 0;
}

const tool::CommandRegistration reg("play", "play --layout STRING [--minus] --moves SEQ", &RunPlay);

}  // namespace
