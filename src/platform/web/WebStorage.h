// The save folder in the browser: emscripten's IDBFS keeps the files of one folder in the page's
// IndexedDB. The folder is read back before the game starts, and every SQLite sync (each commit
// of the save) sends it to IndexedDB again, so a closed tab loses no committed write.
#pragma once

#include <functional>
#include <string>

namespace platform::web {

class WebStorage {
public:
    static constexpr const char* FOLDER = "/vantile";

    // Mounts the folder and loads it from IndexedDB; `ready` runs once that is done (with an
    // error text when the browser keeps nothing: the save then lasts only for this page).
    static void Open(std::function<void(const std::string& error)> ready);
    // Sends the folder to IndexedDB now (one send at a time; a request during one queues one more).
    static void Persist();
    // Sends finished so far, for tests and benchmarks.
    static int PersistCount();
    // SQLite's default file system becomes one that asks for Persist after each sync or delete.
    static void HookSqlite();
};

}  // namespace platform::web
