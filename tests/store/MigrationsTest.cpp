// The migrations, applied in full to fresh data, give every class of the schema its table with
// exactly the schema's fields, each column of the storage's type for the field.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "store/RecordSchema.h"

namespace {

using store::FieldType;
using storetest::StoreHandle;

template <class Kind>
class MigrationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _handle = Kind::Make();
        if (!_handle) GTEST_SKIP() << Kind::NAME << " is not available (set VANTILE_TEST_PG)";
    }
    std::unique_ptr<StoreHandle> _handle;
};

TYPED_TEST_SUITE(MigrationsTest, storetest::StoreKinds, storetest::KindNames);

TYPED_TEST(MigrationsTest, EveryClassHasExactlyTheSchemasColumnsAndTypes) {
    const bool sqlite = std::string(TypeParam::NAME) == "SQLite";
    // The column types each storage's migrations may give a field type: integers are 32 bits
    // wide, which PostgreSQL's integer and bigint both hold.
    const std::map<FieldType, std::set<std::string>> typesOf =
        sqlite ? std::map<FieldType, std::set<std::string>>{{FieldType::TEXT, {"text"}},
                                                            {FieldType::INTEGER, {"integer"}},
                                                            {FieldType::BOOLEAN, {"integer"}}}
               : std::map<FieldType, std::set<std::string>>{{FieldType::TEXT, {"text"}},
                                                            {FieldType::INTEGER, {"integer", "bigint"}},
                                                            {FieldType::BOOLEAN, {"boolean"}}};
    for (const auto& def : store::RecordSchema::Game().Classes()) {
        auto columns = this->_handle->Columns(def.name);
        for (const auto& f : def.fields) {
            const auto c = columns.find(f.name);
            if (c == columns.end()) {
                ADD_FAILURE() << def.name << "." << f.name << " has no column";
                continue;
            }
            EXPECT_TRUE(typesOf.at(f.type).count(c->second)) << def.name << "." << f.name << " is " << c->second;
            columns.erase(c);
        }
        for (const auto& [name, type] : columns) ADD_FAILURE() << def.name << "." << name << " is not in the schema";
        if (!sqlite || !def.HasTextIndex()) continue;
        // SQLite's word searches read the indexed texts from the class's own FTS5 table, which
        // also carries the objectId they join on.
        const auto indexed = this->_handle->Columns(def.name + "_text");
        for (const auto& f : def.fields) {
            const bool wanted = f.textIndexed || f.name == store::FIELD_OBJECT_ID;
            EXPECT_EQ(indexed.count(f.name), wanted ? 1u : 0u) << def.name << "_text." << f.name;
        }
    }
}

}  // namespace
