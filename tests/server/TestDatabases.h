// A fresh database of each storage for one server test, and the clean-up that removes its data.
#pragma once

#include <functional>
#include <string>

namespace servertest {

struct Database {
    std::string url;  // empty when the storage is not available here
    std::function<void()> drop;
};

Database SqliteDatabase();
// A new database in the test cluster named by VANTILE_TEST_PG; empty url when there is none.
Database PostgresDatabase(const std::string& prefix);

}  // namespace servertest
