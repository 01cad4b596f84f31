// Picks the storage from a database URL.
#include "store/ObjectStore.h"

#include "store/PostgresStore.h"
#include "store/SqliteStore.h"

namespace store {

StoreResult<std::unique_ptr<ObjectStore>> OpenObjectStore(const std::string& url, int poolSize) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (url.rfind("sqlite:", 0) == 0) {
        // Drops the seven characters of the prefix: "sqlite:data/a.db" leaves "data/a.db".
        const std::string path = url.substr(7);
        if (path.empty()) return StoreError{StoreErrorCode::FAILURE, "sqlite: needs a file path"};
        auto s = SqliteStore::Open(path, poolSize);
        if (!s) return s.Error();
        return std::unique_ptr<ObjectStore>(std::move(s.Value()));
    }
    if (url.rfind("postgresql://", 0) == 0 || url.rfind("postgres://", 0) == 0) {
        // The URL is passed whole, scheme included, because libpq itself parses it as a connection
        // string.
        auto s = PostgresStore::Open(url, poolSize);
        if (!s) return s.Error();
        return std::unique_ptr<ObjectStore>(std::move(s.Value()));
    }
    return StoreError{StoreErrorCode::FAILURE, "database URL must start with sqlite: or postgresql://"};
}

}  // namespace store
