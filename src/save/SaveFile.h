// The save file: one SQLite database with a table of typed key-value entries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SaveFile {
public:
    enum class TYPE : int { TEXT = 0, BOOL = 1, INT = 2, FLOAT = 3, TEXT_LIST = 4, TEXT_ARRAY = 5 };

    // One stored value; only the member matching `type` is meaningful.
    struct Value {
        TYPE type = TYPE::TEXT;
        std::string text;
        bool boolean = false;
        int32_t integer = 0;
        float real = 0.0f;
        std::vector<std::string> texts;

        static Value Text(std::string v);
        static Value Bool(bool v);
        static Value Int(int32_t v);
        static Value Float(float v);
        static Value TextList(std::vector<std::string> v);
        static Value TextArray(std::vector<std::string> v);
    };

    enum class READ : int { ABSENT = 0, OK = 1, WRONG_TYPE = 2, UNREADABLE = 3 };
    struct ReadResult {
        READ status = READ::ABSENT;
        Value value;
        TYPE storedType = TYPE::TEXT;  // what the entry holds when status is WRONG_TYPE
    };

    struct Entry {
        std::string key;
        std::string storedType;  // the type name as stored
        READ status = READ::OK;  // OK or UNREADABLE
        Value value;
    };

    // Whether writes may reach the file. Anything but READ_WRITE leaves the file, or whatever
    // stands where it belongs, exactly as it is: Write and Delete refuse.
    enum class ACCESS : int {
        READ_WRITE = 0,
        NEWER_VERSION = 1,  // our file, but a later schema than this program's: read, never written
        READ_ONLY = 2,      // the file or its folder cannot be written: read as far as SQLite can
        UNUSABLE = 3,       // a directory, a symlink loop or another non-file where the save belongs
    };

    // How opening went. A damaged file is renamed to `damagedPath` and a fresh file starts.
    struct OpenResult {
        std::string error;        // empty when the file is usable (or absent)
        std::string damagedPath;  // set when a damaged file was moved aside
        int salvagedEntries = 0;  // entries copied from the damaged file into the fresh one
        bool ok() const { return error.empty(); }
    };

    SaveFile() = default;
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Binds to `path`. An absent file stays absent until the first write.
    OpenResult Open(const std::string& path);
    void Close();
    const std::string& Path() const { return _path; }
    bool Exists() const;
    ACCESS Access() const { return _access; }
    // The last open or write found no space on the disk. The file is then read as it is, read-only,
    // and the next Write opens it for writing again.
    bool WaitsForSpace() const { return _waitsForSpace; }

    ReadResult Read(const std::string& key, TYPE expected);
    // Every entry, sorted by key.
    std::vector<Entry> ReadAll();
    // One committed transaction; returns an error text, empty on success.
    std::string Write(const std::string& key, const Value& value);
    // Closes and removes the database and its side files.
    std::string Delete();

    static const char* TypeName(TYPE type);
    static std::optional<TYPE> TypeFromName(const std::string& name);

private:
    std::string _OpenExisting(bool* damaged);
    std::string _OpenReadOnly(ACCESS why);
    std::string _OpenForWriting();
    void _ReadWhileNoSpace();
    std::string _Create();
    std::string _Configure();
    std::string _Prepare();
    OpenResult _MoveAside(OpenResult result);
    int _Salvage(const std::string& damagedPath);
    std::string _Upsert(const std::string& key, const Value& value);

    std::string _path;
    ACCESS _access = ACCESS::READ_WRITE;
    bool _waitsForSpace = false;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _readStmt = nullptr;
    sqlite3_stmt* _writeStmt = nullptr;
};
