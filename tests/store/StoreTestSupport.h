// Makes a fresh store of each storage for a test: a temp SQLite file, or a private PostgreSQL schema,
// both stamping records from a stepping clock (tests/support/SteppingClock.h).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "store/ObjectStore.h"

namespace storetest {

class StoreHandle {
public:
    virtual ~StoreHandle() = default;
    virtual store::ObjectStore& Store() = 0;
    // A second store on the same data, as another server process would open it.
    virtual std::unique_ptr<store::ObjectStore> OpenAgain() = 0;
    // Runs SQL on the data beside the store (as an operator would), to set up what an older
    // build left; false when it fails.
    virtual bool Exec(const std::string& sql) = 0;
    // The columns of a table in the data as the storage declares them: name to type, in lower case.
    virtual std::map<std::string, std::string> Columns(const std::string& table) = 0;
};

// Empty when the storage is not available here (PostgreSQL without VANTILE_TEST_PG).
std::unique_ptr<StoreHandle> MakeSqliteStore();
std::unique_ptr<StoreHandle> MakePostgresStore();

struct SqliteKind {
    static std::unique_ptr<StoreHandle> Make() { return MakeSqliteStore(); }
    static constexpr const char* NAME = "SQLite";
};
struct PostgresKind {
    static std::unique_ptr<StoreHandle> Make() { return MakePostgresStore(); }
    static constexpr const char* NAME = "PostgreSQL";
};
// The storages a typed test runs on, each case named after its storage.
using StoreKinds = ::testing::Types<SqliteKind, PostgresKind>;
struct KindNames {
    template <class T>
    static std::string GetName(int) {
        return T::NAME;
    }
};

// A private temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace storetest
