// Typed key-value entries in SQLite, one committed transaction per write.
#include "save/SaveFile.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "save/DataFolder.h"

namespace {

// Marks the database as ours, so a foreign SQLite file is never taken for a save.
constexpr int _APPLICATION_ID = 0x56544C53;  // "VTLS"
// _Create stores this number in user_version. A file with a higher number is opened read-only, so
// raising it stops programs built with a lower one from writing to newer saves.
constexpr int _SCHEMA_VERSION = 1;
// How long SQLite keeps retrying a lock held by another connection before it reports busy. The
// calling thread waits for that time.
constexpr int _BUSY_TIMEOUT_MS = 2000;

// SQLite finds these files by adding the suffix to the database's name, so they have to be renamed
// or removed together with it.
const char* const _SIDE_SUFFIXES[] = {"-wal", "-shm", "-journal"};

// Follows symlinks, so a link to nothing counts as absent, as does a path that stat cannot reach
// for another reason.
bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// False only when the system says no (permissions, a read-only file system); other faults show later.
bool MayWrite(const std::string& path) {
    if (::access(path.c_str(), W_OK) == 0) return true;
    return errno != EACCES && errno != EROFS && errno != EPERM;
}

// A path as an SQLite URI file name: '%', '?' and '#' would end or escape it.
std::string UriFileName(const std::string& path) {
    std::string out = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            // '#' is 0x23 and becomes "%23": three characters and the closing zero fill the
            // buffer. The cast keeps the value given to %X from being negative.
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// The text Write and Delete return when they refuse. It is empty for READ_WRITE, the one state in
// which they go ahead.
const char* AccessText(SaveFile::ACCESS access) {
    switch (access) {
        case SaveFile::ACCESS::READ_WRITE: return "";
        case SaveFile::ACCESS::NEWER_VERSION: return "the save is from a newer version and is kept as it is";
        case SaveFile::ACCESS::READ_ONLY: return "the save or its folder is read-only";
        case SaveFile::ACCESS::UNUSABLE: return "no save file can be kept where it belongs";
    }
    return "";
}

// No room on the disk (or in the player's quota): SQLite says SQLITE_FULL, or the system says so under
// an I/O code (SQLite grows the shared-memory file with the system's own calls).
bool IsNoSpace(sqlite3* db) {
    if (!db) return false;
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xFF is 10, SQLITE_IOERR. Both the code and the system error live in the connection, so this
    // has to run before Close.
    const int primary = sqlite3_extended_errcode(db) & 0xFF;
    if (primary == SQLITE_FULL) return true;
    const int system = sqlite3_system_errno(db);
    return (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) && (system == ENOSPC || system == EDQUOT);
}

// Tells a broken file from a passing fault. Busy, I/O and permission errors are not damage, so
// they do not get the save moved aside.
bool IsDamageCode(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The message belongs to the connection, so build the text before closing it. The handle is null
// when SQLite could not allocate one.
std::string ErrorText(sqlite3* db, const char* what) {
    std::string text = what;
    text += ": ";
    text += db ? sqlite3_errmsg(db) : "out of memory";
    return text;
}

// Runs a statement that returns at most one row; the first column of it lands in `firstColumn`.
int RunOne(sqlite3* db, const char* sql, std::string* firstColumn) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    // A row and no row both count as success. Without a row `firstColumn` keeps what it held, and
    // rows after the first are not read.
    if (rc == SQLITE_ROW) {
        if (firstColumn) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
        }
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    // Finalizing frees the column text, which is why it was copied into `firstColumn` first.
    sqlite3_finalize(stmt);
    return rc;
}

// Local time down to the second. Two calls within one second give the same text, so _MoveAside
// adds a counter when the name is taken.
std::string DatedSuffix() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

std::optional<std::vector<std::string>> ParseTexts(const char* text) {
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(doc.size());
    for (const nlohmann::json& item : doc) {
        // One item of another kind rejects the whole list: ["a",1] gives nullopt, while [] is a
        // valid empty list.
        if (!item.is_string()) return std::nullopt;
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// Writes the compact JSON array that ParseTexts reads back, such as ["a","b"].
std::string DumpTexts(const std::vector<std::string>& texts) {
    // Replace rather than throw on a text that is not valid UTF-8.
    return nlohmann::json(texts).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Decodes column `col` of `stmt` as a value of `type`; false when the stored value does not fit.
bool DecodeColumn(sqlite3_stmt* stmt, int col, SaveFile::TYPE type, SaveFile::Value* out) {
    // The storage class is checked before any value is fetched, because SQLite would otherwise
    // convert silently: the text "abc" fetched as an integer is 0.
    const int columnType = sqlite3_column_type(stmt, col);
    out->type = type;
    switch (type) {
        case SaveFile::TYPE::TEXT: {
            if (columnType != SQLITE_TEXT) return false;
            const unsigned char* text = sqlite3_column_text(stmt, col);
            // The byte count is taken after the text, when it is the length of the UTF-8 form.
            // Using it keeps zero bytes inside the text.
            out->text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, col)));
            return true;
        }
        case SaveFile::TYPE::BOOL: {
            if (columnType != SQLITE_INTEGER) return false;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
            if (v != 0 && v != 1) return false;
            out->boolean = v == 1;
            return true;
        }
        case SaveFile::TYPE::INT: {
            if (columnType != SQLITE_INTEGER) return false;
            const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
            // SQLite integers have 64 bits. 2147483648 is one past the int32_t range and is
            // rejected rather than wrapped.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
            out->integer = static_cast<int32_t>(v);
            return true;
        }
        case SaveFile::TYPE::FLOAT: {
            // A whole number stored as an integer is accepted too, so 3 reads as 3.0f.
            if (columnType != SQLITE_FLOAT && columnType != SQLITE_INTEGER) return false;
            const double v = sqlite3_column_double(stmt, col);
            // The range check comes before the narrowing cast: 1e39 is a fine double but lies
            // beyond the largest float, about 3.4e38.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
            out->real = static_cast<float>(v);
            return true;
        }
        // Lists and arrays are stored as the same JSON; only the type name beside the value tells
        // them apart.
        case SaveFile::TYPE::TEXT_LIST:
        case SaveFile::TYPE::TEXT_ARRAY: {
            if (columnType != SQLITE_TEXT) return false;
            auto texts = ParseTexts(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)));
            if (!texts) return false;
            out->texts = std::move(*texts);
            return true;
        }
    }
    return false;
}

}  // namespace

// Each of these factories sets `type` together with the one member that belongs to it and leaves
// the others at their defaults. _Upsert picks the member to store by `type`, so the two must
// agree.
SaveFile::Value SaveFile::Value::Text(std::string v) {
    Value value;
    value.type = TYPE::TEXT;
    value.text = std::move(v);
    return value;
}
SaveFile::Value SaveFile::Value::Bool(bool v) {
    Value value;
    value.type = TYPE::BOOL;
    value.boolean = v;
    return value;
}
SaveFile::Value SaveFile::Value::Int(int32_t v) {
    Value value;
    value.type = TYPE::INT;
    value.integer = v;
    return value;
}
SaveFile::Value SaveFile::Value::Float(float v) {
    Value value;
    value.type = TYPE::FLOAT;
    value.real = v;
    return value;
}
SaveFile::Value SaveFile::Value::TextList(std::vector<std::string> v) {
    Value value;
    value.type = TYPE::TEXT_LIST;
    value.texts = std::move(v);
    return value;
}
SaveFile::Value SaveFile::Value::TextArray(std::vector<std::string> v) {
    Value value;
    value.type = TYPE::TEXT_ARRAY;
    value.texts = std::move(v);
    return value;
}

// These names are written into the type column of the file. Changing one would make entries
// already stored under it read as UNREADABLE. They are string literals, which lets _Upsert bind
// them without a copy.
const char* SaveFile::TypeName(TYPE type) {
    switch (type) {
        case TYPE::TEXT: return "text";
        case TYPE::BOOL: return "bool";
        case TYPE::INT: return "int";
        case TYPE::FLOAT: return "float";
        case TYPE::TEXT_LIST: return "textlist";
        case TYPE::TEXT_ARRAY: return "textarray";
    }
    return "?";
}

std::optional<SaveFile::TYPE> SaveFile::TypeFromName(const std::string& name) {
    // A new TYPE has to be added to this list as well as to TypeName, or its entries could be
    // written but not recognised when read. The comparison is exact, including case.
    for (TYPE type : {TYPE::TEXT, TYPE::BOOL, TYPE::INT, TYPE::FLOAT, TYPE::TEXT_LIST, TYPE::TEXT_ARRAY}) {
        if (name == TypeName(type)) return type;
    }
    return std::nullopt;
}

SaveFile::~SaveFile() { Close(); }

void SaveFile::Close() {
    // The statements go first, since sqlite3_close_v2 keeps a connection alive while it still has
    // unfinalized ones. Finalizing null does nothing, so Close may be called repeatedly. The path
    // and access state stay, which lets Write open the file again later.
    sqlite3_finalize(_readStmt);
    sqlite3_finalize(_writeStmt);
    _readStmt = nullptr;
    _writeStmt = nullptr;
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

bool SaveFile::Exists() const { return !_path.empty() && FileExists(_path); }

// Looks at what stands at the path before SQLite touches it, then opens it for writing, opens it
// read-only, or moves a damaged file aside. An absent file is no error and leaves no connection;
// the first Write creates it.
SaveFile::OpenResult SaveFile::Open(const std::string& path) {
    Close();
    _path = path;
    _access = ACCESS::READ_WRITE;
    _waitsForSpace = false;
    OpenResult result;
    const std::string folder = DataFolder::ParentOf(_path);
    struct stat link {};
    // lstat looks at the link itself, so a symlink to nothing is not mistaken for an absent save,
    // which Write would try to create.
    if (::lstat(_path.c_str(), &link) != 0) {
        // Only ENOENT means absent. A parent that is a plain file or cannot be searched gives
        // another code, and the path is then unusable.
        if (errno != ENOENT) {
            _access = ACCESS::UNUSABLE;
            result.error = "cannot reach the save: " + std::string(std::strerror(errno));
        } else if (FileExists(folder) && !MayWrite(folder)) {
            _access = ACCESS::READ_ONLY;  // nothing there, and nothing can be created
        }
        return result;
    }
    struct stat target {};
    if (::stat(_path.c_str(), &target) != 0) {
        _access = ACCESS::UNUSABLE;  // a symlink loop, or a link to nothing
        result.error = "the save path does not lead to a file: " + std::string(std::strerror(errno));
        return result;
    }
    if (!S_ISREG(target.st_mode)) {
        _access = ACCESS::UNUSABLE;
        result.error = S_ISDIR(target.st_mode) ? "a directory stands where the save belongs"
                                               : "the save path is not a regular file";
        return result;
    }
    if (!MayWrite(_path) || !MayWrite(folder)) {
        // SQLite could neither write the file nor make its side files beside it.
        result.error = _OpenReadOnly(ACCESS::READ_ONLY);
        return result;
    }
    bool damaged = false;
    result.error = _OpenExisting(&damaged);
    if (damaged) return _MoveAside(result);
    if (_waitsForSpace) _ReadWhileNoSpace();
    return result;
}

// A full disk does not stop reading: what the file holds is read as it is, and nothing is moved or
// made until a write finds space.
void SaveFile::_ReadWhileNoSpace() {
    // READ_WRITE is passed so that a later Write still tries again. The error text is dropped
    // because the caller already holds the one about the missing space.
    _OpenReadOnly(ACCESS::READ_WRITE);
    if (_access != ACCESS::READ_WRITE) _waitsForSpace = false;  // a newer version's file: never written
}

std::string SaveFile::_Configure() {
    // Set before the journal mode, because the switch to WAL may have to wait for another
    // connection's lock.
    sqlite3_busy_timeout(_db, _BUSY_TIMEOUT_MS);
    sqlite3_extended_result_codes(_db, 1);
    // WAL with a sync on every commit: a committed write survives a crash and a power cut.
    std::string mode;
    int rc = RunOne(_db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return ErrorText(_db, "journal mode");
    if (mode != "wal") return "journal mode: WAL refused (" + mode + ")";
    if (RunOne(_db, "PRAGMA synchronous=FULL", nullptr) != SQLITE_OK) return ErrorText(_db, "synchronous");
    return "";
}

// Compiling the statements also proves that the table and its columns exist. After a failure one
// statement may already be set, so callers Close. The parameter numbers are relied on by Read,
// _Upsert and _Salvage.
std::string SaveFile::_Prepare() {
    if (sqlite3_prepare_v2(_db, "SELECT type, value FROM entries WHERE key = ?1", -1, &_readStmt, nullptr) != SQLITE_OK)
        return ErrorText(_db, "prepare read");
    if (sqlite3_prepare_v2(_db,
                           "INSERT INTO entries(key, type, value) VALUES(?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &_writeStmt, nullptr) != SQLITE_OK)
        return ErrorText(_db, "prepare write");
    return "";
}

// Checks from the outside in: open, schema version, journal mode, page structure, then identity
// and table. On failure the connection is closed and `damaged` says whether the file itself is at
// fault, which makes Open move it aside.
std::string SaveFile::_OpenExisting(bool* damaged) {
    *damaged = false;
    _waitsForSpace = false;
    // There is no CREATE flag, so a file that vanished since the check gives an error instead of
    // an empty database.
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the message and has to be closed.
        std::string error = ErrorText(_db, "open");
        *damaged = IsDamageCode(rc);
        _waitsForSpace = IsNoSpace(_db);
        Close();
        return error;
    }
    // The shared way out after a successful open. The space check needs the live connection, so it
    // comes before Close, and callers likewise build their error text before calling.
    auto fail = [&](const std::string& error, bool isDamage) {
        *damaged = isDamage;
        _waitsForSpace = IsNoSpace(_db);
        Close();
        return error;
    };
    // Before anything that could write (the journal mode): a later schema is read, never changed.
    std::string appId;
    std::string version;
    if (RunOne(_db, "PRAGMA application_id", &appId) == SQLITE_OK &&
        RunOne(_db, "PRAGMA user_version", &version) == SQLITE_OK && appId == std::to_string(_APPLICATION_ID) &&
        std::atoi(version.c_str()) > _SCHEMA_VERSION) {
        // _OpenReadOnly puts a new handle in _db without closing the old one.
        Close();
        return _OpenReadOnly(ACCESS::NEWER_VERSION);
    }
    std::string error = _Configure();
    if (!error.empty()) return fail(error, IsDamageCode(sqlite3_extended_errcode(_db)));
    std::string check;
    rc = RunOne(_db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(ErrorText(_db, "check"), IsDamageCode(rc));
    // quick_check answers with the single row "ok" when it finds nothing wrong. Otherwise the
    // first row describes a problem, and that becomes the error text.
    if (check != "ok") return fail("check: " + check, true);

    std::string tableCount;
    if (RunOne(_db, "PRAGMA application_id", &appId) != SQLITE_OK ||
        RunOne(_db, "SELECT count(*) FROM sqlite_master", &tableCount) != SQLITE_OK)
        return fail(ErrorText(_db, "schema"), IsDamageCode(sqlite3_extended_errcode(_db)));
    if (tableCount == "0") {
        // An empty database (a file cut short while it was being created) becomes a fresh save.
        Close();
        // `damaged` is still false here, so a failure to create is reported without the file being
        // moved aside.
        return _Create();
    }
    // A database that never set an application id reports 0, so it fails here too once it has
    // tables.
    if (appId != std::to_string(_APPLICATION_ID)) return fail("not a save file (application id " + appId + ")", true);
    error = _Prepare();
    // The file is sound and carries our id by now, so a failure to prepare is taken as a missing
    // or misshapen table.
    if (!error.empty()) return fail(error, true);
    return "";
}

std::string SaveFile::_OpenReadOnly(ACCESS why) {
    // Set before opening, so writes stay refused for a read-only reason even if both attempts
    // fail.
    _access = why;
    std::string error;
    // With a WAL left behind, mode=ro reads what it holds (making the -shm it needs if it can);
    // without one, immutable=1 reads the file alone and makes no side file at all.
    const bool hasWal = FileExists(_path + "-wal");
    // The second entry is the fallback for the first. With a WAL, immutable=1 comes last because
    // it ignores the WAL and shows only what has reached the main file.
    for (const char* params : {hasWal ? "?mode=ro" : "?immutable=1", hasWal ? "?immutable=1" : "?mode=ro"}) {
        const std::string uri = UriFileName(_path) + params;
        if (sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
            sqlite3_busy_timeout(_db, _BUSY_TIMEOUT_MS);
            sqlite3_extended_result_codes(_db, 1);
            std::string appId;
            std::string version;
            if (RunOne(_db, "PRAGMA application_id", &appId) != SQLITE_OK ||
                RunOne(_db, "PRAGMA user_version", &version) != SQLITE_OK) {
                error = ErrorText(_db, "read-only open");
            } else if (appId != std::to_string(_APPLICATION_ID)) {
                error = "not a save file (application id " + appId + ")";
            } else {
                // A later schema overrides the reason passed in, even READ_WRITE, so that Write
                // refuses from then on.
                if (std::atoi(version.c_str()) > _SCHEMA_VERSION) _access = ACCESS::NEWER_VERSION;
                error = _Prepare();
                if (error.empty()) return "";
            }
        } else {
            error = ErrorText(_db, "read-only open");
        }
        // Drops the failed attempt. After the last one _db is null, and reads then find nothing.
        Close();
    }
    return error;
}

// Makes the folder, the file and the schema, and leaves the connection ready for reads and writes.
// _db must be null on entry. It also completes an existing empty database, as _OpenExisting needs.
std::string SaveFile::_Create() {
    std::string folderError = DataFolder::Ensure(DataFolder::ParentOf(_path));
    if (!folderError.empty()) return folderError;
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string error = ErrorText(_db, "create");
        _waitsForSpace = IsNoSpace(_db);
        Close();
        return error;
    }
    // The save holds the backend session: readable by the player's account only. SQLite gives
    // its side files the mode of the database file.
    ::chmod(_path.c_str(), 0600);
    std::string error = _Configure();
    if (error.empty()) {
        // The value column has no declared type, so SQLite keeps each value in the storage class
        // it was bound with. DecodeColumn depends on that when it checks the class.
        const std::string schema =
            "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
            "WITHOUT ROWID; PRAGMA application_id = " +
            std::to_string(_APPLICATION_ID) + "; PRAGMA user_version = " + std::to_string(_SCHEMA_VERSION) + ";";
        if (sqlite3_exec(_db, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) error = ErrorText(_db, "schema");
    }
    if (error.empty()) error = _Prepare();
    if (!error.empty()) {
        // Asked before Close, which drops the connection that knows the cause.
        _waitsForSpace = IsNoSpace(_db);
        Close();
    }
    return error;
}

// Renames the damaged file, then copies its readable rows into a fresh save. If the rename fails,
// the file stays where it is and the result keeps its first error with the new one added.
SaveFile::OpenResult SaveFile::_MoveAside(OpenResult result) {
    Close();
    std::string target = _path + ".damaged-" + DatedSuffix();
    // A taken name gets "-2", then "-3", up to "-999", since rename would replace an earlier
    // damaged copy.
    for (int n = 2; FileExists(target) && n < 1000; ++n)
        target = _path + ".damaged-" + DatedSuffix() + "-" + std::to_string(n);
    if (std::rename(_path.c_str(), target.c_str()) != 0) {
        result.error += "; cannot move the damaged file aside: " + std::string(std::strerror(errno));
        return result;
    }
    for (const char* suffix : _SIDE_SUFFIXES) {
        // The side files follow under the new name, so _Salvage can still read what a WAL holds
        // and the fresh database does not meet a WAL from the old one.
        const std::string side = _path + suffix;
        if (FileExists(side)) std::rename(side.c_str(), (target + suffix).c_str());
    }
    // The save is usable again, so the outcome is reported through `damagedPath` instead of an
    // error.
    result.error.clear();
    result.damagedPath = target;
    result.salvagedEntries = _Salvage(target);
    return result;
}

// Returns how many entries were copied. A foreign database without a matching entries table gives
// 0, and no fresh file is created until a row worth keeping turns up.
int SaveFile::_Salvage(const std::string& damagedPath) {
    sqlite3* old = nullptr;
    if (sqlite3_open_v2(damagedPath.c_str(), &old, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(old);
        return 0;
    }
    sqlite3_stmt* rows = nullptr;
    int copied = 0;
    if (sqlite3_prepare_v2(old, "SELECT key, type, value FROM entries", -1, &rows, nullptr) == SQLITE_OK) {
        // Whatever rows still read are kept; the readers judge each value on its own.
        bool begun = false;
        // A read error ends the loop just as the last row does, and the rows read before it are
        // kept.
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Key and type must be text for the entry to be found again. The value is copied
            // unchecked.
            if (sqlite3_column_type(rows, 0) != SQLITE_TEXT || sqlite3_column_type(rows, 1) != SQLITE_TEXT) continue;
            if (!begun) {
                if (!_db && !_Create().empty()) break;
                // One transaction for all rows means one commit to sync instead of one per row.
                if (sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) break;
                begun = true;
            }
            sqlite3_reset(_writeStmt);
            // Binding the value objects carries storage class and bytes over unchanged, without
            // decoding them.
            sqlite3_bind_value(_writeStmt, 1, sqlite3_column_value(rows, 0));
            sqlite3_bind_value(_writeStmt, 2, sqlite3_column_value(rows, 1));
            sqlite3_bind_value(_writeStmt, 3, sqlite3_column_value(rows, 2));
            if (sqlite3_step(_writeStmt) == SQLITE_DONE) ++copied;
        }
        // A commit that fails, on a full disk for instance, keeps none of the rows, so the count
        // goes back to 0.
        if (begun && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            copied = 0;
        }
        // The statement is null when no row was worth copying or _Create failed.
        if (_writeStmt) sqlite3_reset(_writeStmt);
    }
    sqlite3_finalize(rows);
    sqlite3_close_v2(old);
    return copied;
}

// Without a connection each key is ABSENT, as in a save that does not exist yet. An entry stored
// as int but asked for as BOOL gives WRONG_TYPE with `storedType` INT, and its value is not
// converted.
SaveFile::ReadResult SaveFile::Read(const std::string& key, TYPE expected) {
    ReadResult result;
    if (!_db) return result;
    // SQLite refuses to bind parameters on a statement that is still in the middle of a run.
    sqlite3_reset(_readStmt);
    sqlite3_bind_text(_readStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(_readStmt);
    if (rc != SQLITE_ROW) {
        // SQLITE_DONE means there is no such key. Other codes, such as busy or an I/O error, must
        // not pass for ABSENT, or a caller could take a stored value for a missing one.
        if (rc != SQLITE_DONE) result.status = READ::UNREADABLE;
        sqlite3_reset(_readStmt);
        return result;
    }
    const unsigned char* typeText = sqlite3_column_text(_readStmt, 0);
    auto type = TypeFromName(typeText ? reinterpret_cast<const char*>(typeText) : "");
    if (!type) {
        result.status = READ::UNREADABLE;
    } else if (*type != expected) {
        result.status = READ::WRONG_TYPE;
        result.storedType = *type;
    } else {
        result.status = DecodeColumn(_readStmt, 1, expected, &result.value) ? READ::OK : READ::UNREADABLE;
    }
    // Ends the read transaction, which would otherwise keep a WAL checkpoint from finishing. The
    // column pointers are invalid from here on.
    sqlite3_reset(_readStmt);
    if (result.status != READ::OK) result.value = Value();
    return result;
}

// Entries with an unknown type or a value that does not fit are listed as UNREADABLE rather than
// left out. Keys sort by bytes, so "B" comes before "a". An error partway returns the entries read
// so far.
std::vector<SaveFile::Entry> SaveFile::ReadAll() {
    std::vector<Entry> entries;
    if (!_db) return entries;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(_db, "SELECT key, type, value FROM entries ORDER BY key", -1, &stmt, nullptr) != SQLITE_OK)
        return entries;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Entry entry;
        const unsigned char* key = sqlite3_column_text(stmt, 0);
        const unsigned char* typeText = sqlite3_column_text(stmt, 1);
        entry.key = key ? reinterpret_cast<const char*>(key) : "";
        entry.storedType = typeText ? reinterpret_cast<const char*>(typeText) : "";
        auto type = TypeFromName(entry.storedType);
        entry.status = type && DecodeColumn(stmt, 2, *type, &entry.value) ? READ::OK : READ::UNREADABLE;
        entries.push_back(std::move(entry));
    }
    sqlite3_finalize(stmt);
    return entries;
}

// Inserts the entry or replaces both type and value of an existing key. It needs a prepared
// _writeStmt, and as it runs outside an explicit transaction, the statement commits on its own.
std::string SaveFile::_Upsert(const std::string& key, const Value& value) {
    sqlite3_reset(_writeStmt);
    sqlite3_clear_bindings(_writeStmt);
    sqlite3_bind_text(_writeStmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(_writeStmt, 2, TypeName(value.type), -1, SQLITE_STATIC);
    switch (value.type) {
        case TYPE::TEXT:
            sqlite3_bind_text(_writeStmt, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
        case TYPE::BOOL: sqlite3_bind_int(_writeStmt, 3, value.boolean ? 1 : 0); break;
        case TYPE::INT: sqlite3_bind_int(_writeStmt, 3, value.integer); break;
        // Only finite numbers read back: SQLite stores NaN as NULL, and DecodeColumn turns down
        // NULL and infinity alike.
        case TYPE::FLOAT: sqlite3_bind_double(_writeStmt, 3, static_cast<double>(value.real)); break;
        case TYPE::TEXT_LIST:
        case TYPE::TEXT_ARRAY: {
            const std::string json = DumpTexts(value.texts);
            // `json` is gone before the statement runs, so SQLite has to take its own copy.
            sqlite3_bind_text(_writeStmt, 3, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    const int rc = sqlite3_step(_writeStmt);
    std::string error = rc == SQLITE_DONE ? "" : ErrorText(_db, "write");
    // Set from this write alone, so a success clears an earlier lack of space. Text and cause are
    // both read before the reset.
    _waitsForSpace = rc != SQLITE_DONE && IsNoSpace(_db);
    sqlite3_reset(_writeStmt);
    return error;
}

// Opens or creates the file when needed, then stores the entry. Refusals come first, so a newer,
// read-only or unusable save is not touched. After Delete the next Write starts a new file.
std::string SaveFile::Write(const std::string& key, const Value& value) {
    if (_path.empty()) return "save file has no path";
    if (_access != ACCESS::READ_WRITE) return AccessText(_access);
    // No connection, or the read-only one of a full disk: open the file again, never overwriting it.
    if (!_db || sqlite3_db_readonly(_db, "main") == 1) {
        std::string error = _OpenForWriting();
        if (!error.empty()) return error;
    }
    return _Upsert(key, value);
}

std::string SaveFile::_OpenForWriting() {
    Close();
    std::string error;
    if (Exists()) {
        // Opened earlier with a passing fault (busy, permissions, no space): try again.
        bool damaged = false;
        // Damage found here is returned as an error and the file stays in place; moving it aside
        // is left to Open.
        error = _OpenExisting(&damaged);
    } else {
        _waitsForSpace = false;
        error = _Create();
    }
    // Brings reading back after the failed attempt closed the connection. The error still reaches
    // the caller of Write.
    if (_waitsForSpace) _ReadWhileNoSpace();
    return error;
}

// Path and access state survive, so the object can be written to again without another Open.
// Deleting a save that does not exist succeeds.
std::string SaveFile::Delete() {
    if (_access != ACCESS::READ_WRITE) return AccessText(_access);
    // The connection has to be gone before its files are, or SQLite would go on using the removed
    // ones.
    Close();
    _waitsForSpace = false;
    if (_path.empty()) return "";
    std::string error;
    if (FileExists(_path) && std::remove(_path.c_str()) != 0) error = "delete: " + std::string(std::strerror(errno));
    // Results are ignored because these files may well not exist.
    for (const char* suffix : _SIDE_SUFFIXES) std::remove((_path + suffix).c_str());
    return error;
}
