// Builds the parameterised SQL of the record operations for SQLite and PostgreSQL.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "store/RecordSchema.h"
#include "store/StoreTypes.h"

namespace store {

enum class SqlDialect { SQLITE, POSTGRES };

// Values are always bound, never spliced into SQL text; names come from the schema only.
using SqlValue = std::variant<std::monostate, int64_t, bool, std::string>;

struct SqlStatement {
    std::string sql;
    std::vector<SqlValue> params;
};

// An insert and the record it stores (its id and times included), as a fetch would answer it:
// the stores answer a create with it rather than reading the row back on their writing threads.
struct SqlInsert {
    SqlStatement statement;
    Record record;
    // After a clash of ids: the statement and the record take another.
    void ChangeId(const std::string& objectId);
};

class SqlBuilder {
public:
    explicit SqlBuilder(SqlDialect dialect) : _dialect(dialect) {}

    // "objectId", "createdAt", ... in schema order; rows of every SELECT below come in this order.
    std::string ColumnList(const ClassDef& def) const;

    // The new record's id is the statement's first value, so a clash can be retried with another.
    static constexpr size_t INSERT_ID_PARAM = 0;
    StoreResult<SqlInsert> Insert(const ClassDef& def, const Record& fields, const std::string& objectId,
                                  const std::string& now) const;
    // Inserts of one statement text (one class, the same fields) as one statement of many rows:
    // a database runs it for far less than one statement a row.
    SqlStatement InsertRows(const std::vector<const SqlStatement*>& inserts) const;
    StoreResult<SqlStatement> Update(const ClassDef& def, const std::string& objectId, const Changes& changes,
                                     const std::string& now) const;
    SqlStatement SelectById(const ClassDef& def, const std::string& objectId) const;
    // The same, no row for a withdrawn record ("isDelete" true).
    SqlStatement SelectLiveById(const ClassDef& def, const std::string& objectId) const;

    // Moves an account's mark on a record of the class (which must exist and not be withdrawn);
    // a row comes back only when the mark moved.
    SqlStatement MovePlayMark(const ClassDef& def, const std::string& objectId, const PlayMark& mark) const;
    // One more try request of the mark's account on a live record, whose try mark exists.
    SqlStatement CountTry(const ClassDef& def, const std::string& objectId, const PlayMark& mark) const;
    // PostgreSQL: the mark and the update in one statement. Its row: the record's columns, then a
    // boolean (the changes were made); none when the record does not exist or is withdrawn.
    StoreResult<SqlStatement> MarkedUpdate(const ClassDef& def, const std::string& objectId, const PlayMark& mark,
                                           const Changes& changes, const std::string& now) const;

    // With inlineRegex false, REGEX conditions that are not plain literals are left out of the SQL
    // and returned in leftOver for the caller to apply; the limit is then left out as well.
    struct Select {
        SqlStatement rows;
        SqlStatement count;
        std::vector<const Condition*> leftOver;
    };
    StoreResult<Select> Find(const ClassDef& def, const Query& query, bool inlineRegex) const;

    // The reason a condition cannot run on the class, if any.
    static std::optional<StoreError> CheckCondition(const ClassDef& def, const Condition& c);

private:
    std::string Param(std::vector<SqlValue>& params, SqlValue v) const;
    // The SET list of an update, its values appended to params.
    StoreResult<std::string> SetList(const ClassDef& def, const Changes& changes, const std::string& now,
                                     std::vector<SqlValue>& params) const;
    // " AND" the record is not withdrawn, for a class that can be; else empty.
    std::string LiveCondition(const ClassDef& def) const;
    // The mark statement's text with its values appended to params.
    std::string PlayMarkSql(const ClassDef& def, const std::string& objectId, const PlayMark& mark,
                            std::vector<SqlValue>& params) const;

    SqlDialect _dialect;
};

// The bound form of a JSON field value (which must already fit the field's type).
SqlValue ToSqlValue(FieldType type, const nlohmann::json& value);
std::string QuoteName(const std::string& name);

}  // namespace store
