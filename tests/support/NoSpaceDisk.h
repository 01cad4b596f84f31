// A disk with no space left, as SQLite meets it: a file-system shim over the default one that,
// while full, refuses every write and every growth of a file (the shared-memory file of a WAL
// database included). Reads, locks, syncs, deletes and new empty files go on, as on a real full
// disk. Installed as the default file system for as long as a NoSpaceDisk lives.
#pragma once

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace nospace {

// How the full disk answers. A write or a growth of a file is always SQLITE_FULL (what SQLite's
// own file system makes of ENOSPC); a shared-memory file that cannot grow is SQLITE_FULL too, or
// an I/O error with the system's ENOSPC, as SQLite's file system on Unix reports it.
struct Refusal {
    const char* name;
    int shmCode;
    int systemErrno;
};
inline constexpr Refusal FULL{"SqliteFull", SQLITE_FULL, 0};
inline constexpr Refusal SHM_NO_SPACE{"SharedMemoryNoSpace", SQLITE_IOERR_SHMSIZE, ENOSPC};

namespace detail {

struct State {
    sqlite3_vfs* base = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
    bool methodsReady = false;
    std::atomic<bool> full{false};
    Refusal refusal = FULL;
    std::atomic<int> refused{0};
};

inline State& S() {
    static State state;
    return state;
}

// A file of the shim: the default file system's file follows it, szOsFile bytes.
struct File {
    sqlite3_file base;
    const char* name;  // for a database, the path its shared-memory file is named after
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

inline File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

inline int Refuse(int code) {
    ++S().refused;
    return code;
}

inline int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (S().full) return Refuse(SQLITE_FULL);
    return Of(f)->Real()->pMethods->xWrite(Of(f)->Real(), data, amount, offset);
}

inline int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_int64 now = 0;
    if (S().full && Of(f)->Real()->pMethods->xFileSize(Of(f)->Real(), &now) == SQLITE_OK && size > now)
        return Refuse(SQLITE_FULL);
    return Of(f)->Real()->pMethods->xTruncate(Of(f)->Real(), size);
}

inline int ShmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** page) {
    if (S().full && extend && Of(f)->name) {
        struct stat st {};
        const std::string shm = std::string(Of(f)->name) + "-shm";
        const sqlite3_int64 needed = static_cast<sqlite3_int64>(region + 1) * regionSize;
        if (::stat(shm.c_str(), &st) != 0 || st.st_size < needed) return Refuse(S().refusal.shmCode);
    }
    return Of(f)->Real()->pMethods->xShmMap(Of(f)->Real(), region, regionSize, extend, page);
}

inline int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = Of(f);
    file->base.pMethods = nullptr;
    file->name = (flags & SQLITE_OPEN_MAIN_DB) ? name : nullptr;
    const int rc = S().base->xOpen(S().base, name, file->Real(), flags, outFlags);
    if (rc != SQLITE_OK || !file->Real()->pMethods) return rc;
    if (!S().methodsReady) {
        // Every other method forwards to the real file.
        sqlite3_io_methods& m = S().methods;
        m = *file->Real()->pMethods;
#define NOSPACE_FORWARD(method) \
    m.method = [](sqlite3_file* x, auto... a) { return Of(x)->Real()->pMethods->method(Of(x)->Real(), a...); }
        NOSPACE_FORWARD(xClose);
        NOSPACE_FORWARD(xRead);
        NOSPACE_FORWARD(xSync);
        NOSPACE_FORWARD(xFileSize);
        NOSPACE_FORWARD(xLock);
        NOSPACE_FORWARD(xUnlock);
        NOSPACE_FORWARD(xCheckReservedLock);
        NOSPACE_FORWARD(xFileControl);
        NOSPACE_FORWARD(xSectorSize);
        NOSPACE_FORWARD(xDeviceCharacteristics);
        NOSPACE_FORWARD(xShmLock);
        NOSPACE_FORWARD(xShmBarrier);
        NOSPACE_FORWARD(xShmUnmap);
        NOSPACE_FORWARD(xFetch);
        NOSPACE_FORWARD(xUnfetch);
#undef NOSPACE_FORWARD
        m.xWrite = Write;
        m.xTruncate = Truncate;
        m.xShmMap = ShmMap;
        S().methodsReady = true;
    }
    file->base.pMethods = &S().methods;
    return rc;
}

// What the system's last error reads as: ENOSPC after a refusal that reports it.
inline int LastError(sqlite3_vfs*, int size, char* text) {
    if (S().full && S().refusal.systemErrno != 0) return S().refusal.systemErrno;
    return S().base->xGetLastError(S().base, size, text);
}

}  // namespace detail

class NoSpaceDisk {
public:
    NoSpaceDisk() {
        detail::State& s = detail::S();
        s.base = sqlite3_vfs_find(nullptr);
        s.vfs = *s.base;
        s.vfs.zName = "nospace";
        s.vfs.pNext = nullptr;
        s.vfs.szOsFile = static_cast<int>(sizeof(detail::File)) + s.base->szOsFile;
        s.vfs.xOpen = detail::Open;
        s.vfs.xGetLastError = detail::LastError;
        s.full = false;
        sqlite3_vfs_register(&s.vfs, 1);
    }
    ~NoSpaceDisk() {
        detail::State& s = detail::S();
        s.full = false;
        sqlite3_vfs_unregister(&s.vfs);
        sqlite3_vfs_register(s.base, 1);
    }
    NoSpaceDisk(const NoSpaceDisk&) = delete;
    NoSpaceDisk& operator=(const NoSpaceDisk&) = delete;

    void Fill(const Refusal& refusal = FULL) {
        detail::S().refusal = refusal;
        detail::S().full = true;
    }
    void Free() { detail::S().full = false; }
    // Writes and growths refused so far.
    int Refused() const { return detail::S().refused; }
};

}  // namespace nospace
