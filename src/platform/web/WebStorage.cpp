// IDBFS mount, sync queue and the SQLite file-system shim that triggers it.
#include "platform/web/WebStorage.h"

#include <emscripten.h>
#include <sqlite3.h>

#include <map>

#include "base/Log.h"

// clang-format off
EM_JS(void, vt_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    try { FS.mkdir(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    Module.vtStorage = {busy: false, again: false, done: 0, retries: 0};
    FS.syncfs(true, (err) => {
        Module.ccall("vt_storage_loaded", null, ["string"], [err ? String(err) : ""]);
    });
});

EM_JS(void, vt_storage_persist, (), {
    const S = Module.vtStorage;
    if (!S) return;
    if (S.busy) {
        S.again = true;
        return;
    }
    S.busy = true;
    const run = () => {
        S.again = false;
        FS.syncfs(false, (err) => {
            // A file SQLite removed while the send read the folder fails it; the next send is whole.
            if (err && S.retries < 3) {
                S.retries++;
                S.again = true;
            } else {
                if (err) console.warn("save: IndexedDB refused the save folder: " + err);
                S.retries = 0;
                S.done++;
            }
            if (S.again) {
                run();
            } else {
                S.busy = false;
            }
        });
    };
    run();
});

EM_JS(int, vt_storage_done, (), { return Module.vtStorage ? Module.vtStorage.done : 0; });
// clang-format on

namespace platform::web {
namespace {

std::function<void(const std::string&)>& Ready() {
    static std::function<void(const std::string&)> ready;
    return ready;
}

sqlite3_vfs& BaseVfs() {
    static sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    return *base;
}

// Each method table of the base file system, copied with xSync wrapped.
std::map<const sqlite3_io_methods*, sqlite3_io_methods>& Wrapped() {
    static std::map<const sqlite3_io_methods*, sqlite3_io_methods> tables;
    return tables;
}

std::map<const sqlite3_io_methods*, const sqlite3_io_methods*>& Originals() {
    static std::map<const sqlite3_io_methods*, const sqlite3_io_methods*> originals;
    return originals;
}

int SyncThenPersist(sqlite3_file* file, int flags) {
    const int rc = Originals().at(file->pMethods)->xSync(file, flags);
    if (rc == SQLITE_OK) WebStorage::Persist();
    return rc;
}

int DeleteThenPersist(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = BaseVfs().xDelete(&BaseVfs(), name, syncDir);
    if (rc == SQLITE_OK) WebStorage::Persist();
    return rc;
}

// Opens through the base file system, then swaps in the wrapped method table; the file keeps
// the base's own layout, so every other method works on it unchanged.
int OpenFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = BaseVfs().xOpen(&BaseVfs(), name, file, flags, outFlags);
    if (rc != SQLITE_OK || !file->pMethods) return rc;
    const sqlite3_io_methods* base = file->pMethods;
    auto it = Wrapped().find(base);
    if (it == Wrapped().end()) {
        sqlite3_io_methods copy = *base;
        copy.xSync = SyncThenPersist;
        it = Wrapped().emplace(base, copy).first;
        Originals()[&it->second] = base;
    }
    file->pMethods = &it->second;
    return rc;
}

}  // namespace

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE void vt_storage_loaded(const char* error) {
    auto ready = std::move(platform::web::Ready());
    if (ready) ready(error ? error : "");
}

namespace platform::web {

void WebStorage::Open(std::function<void(const std::string&)> ready) {
    Ready() = std::move(ready);
    vt_storage_mount(FOLDER);
}

void WebStorage::Persist() { vt_storage_persist(); }

int WebStorage::PersistCount() { return vt_storage_done(); }

void WebStorage::HookSqlite() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v = BaseVfs();
        v.zName = "vantile-web";
        v.pNext = nullptr;
        v.xOpen = OpenFile;
        v.xDelete = DeleteThenPersist;
        return v;
    }();
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK) base::Log::Warning("save: the SQLite file system hook failed");
}

}  // namespace platform::web
