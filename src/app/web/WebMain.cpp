// vantile in a browser page: loads the save folder and the page's settings, then runs the same
// game session as the desktop from the browser's animation frames.
#include <emscripten.h>
#include <emscripten/heap.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "app/GameStateDump.h"
#include "app/SessionFrame.h"
#include "audio/synth/MusicSynth.h"
#include "audio/synth/Sound.h"
#include "base/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "flow/StageLinkOpener.h"
#include "platform/web/WebPlatform.h"
#include "platform/web/WebStorage.h"
#include "texts/HelpMaster.h"
#include "texts/LocalizedTextMaster.h"

// The page's settings from the server that served it: the application keys for its backend.
// A page from a plain static host has none; online features then report their errors.
// clang-format off
EM_JS(void, vt_load_settings, (), {
    fetch("vantile-web.json", {cache: "no-store"})
        .then((r) => r.ok ? r.json() : {})
        .catch(() => ({}))
        .then((s) => {
            const text = (v) => typeof v === "string" ? v : "";
            Module.ccall("vt_settings_loaded", null, ["string", "string"], [text(s.appId), text(s.restKey)]);
        });
});

// One tab at a time holds the save (a lock of the page's origin, kept until the tab goes): a
// second tab says so and starts once the first is gone. Without Web Locks (an origin that is not
// secure, an old browser) every tab starts at once, and the one that sends last wins.
EM_JS(void, vt_hold_save, (const char* en, const char* ja), {
    const held = () => {
        Module.ccall("vt_save_held", null, [], []);
        return new Promise(() => {});
    };
    if (!navigator.locks) {
        held();
        return;
    }
    const text = (navigator.language || "").toLowerCase().startsWith("ja") ? UTF8ToString(ja) : UTF8ToString(en);
    navigator.locks.request("vantile-save", {ifAvailable: true}, (lock) => {
        if (lock) return held();
        if (Module.vtShowMessage) Module.vtShowMessage(text);
        navigator.locks.request("vantile-save", held);
        return undefined;
    });
});

EM_JS(void, vt_page_message, (const char* text), {
    if (Module.vtShowMessage) Module.vtShowMessage(UTF8ToString(text));
});

// The page's own address without its file name and fragment ("https://play.example/game"), and
// its fragment ("#/stage/CODE" for a stage's link): both as malloc'd text.
EM_JS(char*, vt_page_address, (), {
    const path = location.pathname;
    const value = location.origin + path.substring(0, path.lastIndexOf("/"));
    const bytes = lengthBytesUTF8(value) + 1;
    const out = _malloc(bytes);
    stringToUTF8(value, out, bytes);
    return out;
});

EM_JS(char*, vt_page_fragment, (), {
    const value = location.hash || "";
    const bytes = lengthBytesUTF8(value) + 1;
    const out = _malloc(bytes);
    stringToUTF8(value, out, bytes);
    return out;
});

EM_JS(void, vt_first_frame, (), {
    Module.vtFirstFrame = performance.now();
    if (Module.vtOnFirstFrame) Module.vtOnFirstFrame();
});
// clang-format on

namespace {

struct Page {
    bool storageReady = false;
    bool settingsReady = false;
    bool failed = false;
    std::unique_ptr<platform::web::WebPlatform> platform;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionFrame> frame;
    long frames = 0;
    // Sound is made after the first frame, a piece per frame, so the page shows at once.
    int soundStep = 0;
    double frameSeconds = 0.0;  // update and draw time of the frames so far
};

Page& ThePage() {
    static Page page;
    return page;
}

std::string Take(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

void Fail(const std::string& message) {
    ThePage().failed = true;
    base::Log::Error(message);
    vt_page_message(message.c_str());
}

void Start() {
    Page& page = ThePage();
    std::string error;
    page.platform = platform::web::WebPlatform::Create("#canvas", error);
    if (!page.platform) return Fail(error);
    page.platform->InstallServices();
    page.platform->BeginFrame();  // the canvas's size, for the game area's
    GameOptions options;
    options.dataFolder = platform::web::WebStorage::FOLDER;  // the IndexedDB-backed folder
    options.screen = engine::Screen::Of(page.platform->Graphics());
    options.looksScale = std::max(0.5f, static_cast<float>(options.screen.width) / 1080.0f);
    // A stage's link opens its information window; the page's own address is the base of the
    // links it shares when its server names none.
    options.stageCode = StageLinkOpener::CodeOfFragment(Take(vt_page_fragment()));
    options.pageAddress = Take(vt_page_address());
    page.session = std::make_unique<GameSession>(options);
    // A hidden tab gets no frames; coming back must not fast-forward the game (the frame's
    // longest step).
    page.frame = std::make_unique<SessionFrame>(*page.platform, *page.session, SessionFrame::Options{});
}

void MakeSoundStep() {
    Page& page = ThePage();
    if (page.soundStep == 0) {
        audio::synth::Sound::SynthesizeEffects(page.session->scene().audio());
    } else if (page.soundStep <= audio::synth::MusicSynth::TRACK_COUNT) {
        audio::synth::Sound::SynthesizeMusic(page.session->scene().audio(), page.soundStep - 1);
    } else {
        return;
    }
    ++page.soundStep;
}

void Frame() {
    Page& page = ThePage();
    if (page.failed) {
        emscripten_cancel_main_loop();
        return;
    }
    if (!page.session) {
        if (!page.storageReady || !page.settingsReady) return;
        Start();
        if (!page.session) return;
    }
    const double begin = page.platform->Now();
    if (!page.frame->Run()) {
        emscripten_cancel_main_loop();
        return;
    }
    page.frameSeconds += page.platform->Now() - begin;
    if (++page.frames == 1) {
        vt_first_frame();
    } else {
        MakeSoundStep();
    }
}

}  // namespace

// For the page's tests and benchmarks: the game state as the headless dump has it with the game
// area's place in the canvas and the page's heap (JSON text, freed by the caller), and the frames run with their
// update and draw time.
extern "C" EMSCRIPTEN_KEEPALIVE char* vt_dump() {
    Page& page = ThePage();
    nlohmann::ordered_json state = nlohmann::ordered_json::object();
    if (page.session) {
        state = DumpGameState(page.session->scene(), page.session->Context());
        // Where the game area sits in the canvas, so a test can turn game pixels into page ones.
        const engine::RectI area = page.platform->Area();
        state["area"] = {area.x, area.y, area.w, area.h};
    }
    // The page's memory: the heap's size (it only grows, so this is its peak) and the bytes in use.
    state["heap"] = {{"bytes", static_cast<double>(emscripten_get_heap_size())},
                     {"inUse", static_cast<double>(mallinfo().uordblks)}};
    const std::string text = state.dump();
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = '\0';
    return out;
}

extern "C" EMSCRIPTEN_KEEPALIVE double vt_frames() { return static_cast<double>(ThePage().frames); }
extern "C" EMSCRIPTEN_KEEPALIVE double vt_frame_seconds() { return ThePage().frameSeconds; }
extern "C" EMSCRIPTEN_KEEPALIVE int vt_persist_count() { return platform::web::WebStorage::PersistCount(); }

extern "C" EMSCRIPTEN_KEEPALIVE void vt_save_held() {
    platform::web::WebStorage::Open([](const std::string& error) {
        if (!error.empty())
            base::Log::Warning("save: the browser keeps no data (" + error + "); this page's play is not kept");
        ThePage().storageReady = true;
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE void vt_settings_loaded(const char* appId, const char* restKey) {
    // The backend reads its keys from the environment, as the desktop's does.
    if (appId && *appId) setenv("VANTILE_APP_ID", appId, 1);
    if (restKey && *restKey) setenv("VANTILE_REST_KEY", restKey, 1);
    ThePage().settingsReady = true;
}

int main() {
    engine::Resources::SetRoot("/resources");
    // The session reads its own tables; these are read for this check and the page's two texts.
    const LocalizedTextMaster textTable;
    for (const std::string& problem : {textTable.CheckLoaded(), HelpMaster().CheckLoaded()}) {
        if (problem.empty()) continue;
        Fail(problem);
        return 1;
    }
    platform::web::WebStorage::HookSqlite();
    const auto& texts = textTable.Data();
    const auto other = texts.find("web_tab_001");
    vt_hold_save(other != texts.end() ? other->second.en.c_str() : "",
                 other != texts.end() ? other->second.ja.c_str() : "");
    vt_load_settings();
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
