/*
 * Builds the blocking Create on CreateThen, so a storage implements only the callback form.
 */
#include "store/ObjectStore.h"

#include "store/Await.h"

namespace store {

StoreResult<Record> ObjectStore::Create(const std::string& className, const Record& fields) {
    return Await<StoreResult<Record>>([&](CreateDone done) { CreateThen(className, fields, std::move(done)); });
}

}  // namespace store
