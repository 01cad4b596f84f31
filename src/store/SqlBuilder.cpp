// SQL text is assembled from schema names only; every value travels as a bound parameter.
#include "store/SqlBuilder.h"

#include <re2/re2.h>

#include "store/RegexPattern.h"

namespace store {

namespace {

constexpr const char* FIELD_IS_DELETE = "isDelete";

StoreError Err(StoreErrorCode code, std::string message) { return StoreError{code, std::move(message)}; }

// Characters, not bytes: the trigram tokenizer finds texts of three characters or more.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: "né" is three bytes but
    // two characters, so it is too short for the trigram search in Find.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

// An FTS5 phrase matching the text as it stands: quoted, inner quotes doubled.
std::string FtsPhrase(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace

// Adds no escaping, so a name must not hold a double quote. Callers pass names from the class
// definition, or one first looked up there.
std::string QuoteName(const std::string& name) {
    // Schema names are letters only; quoting keeps their case.
    return "\"" + name + "\"";
}

// Null becomes monostate whatever the type. Other values must have passed a type check first,
// since get throws when, say, a number is asked for as a string.
SqlValue ToSqlValue(FieldType type, const nlohmann::json& value) {
    if (value.is_null()) return std::monostate{};
    switch (type) {
        case FieldType::TEXT: return value.get<std::string>();
        case FieldType::INTEGER: return value.get<int64_t>();
        case FieldType::BOOLEAN: return value.get<bool>();
    }
    return std::monostate{};
}

// Placeholders are numbered from 1 by position: the third value is ?3 on SQLite and $3 on
// PostgreSQL. The text can therefore repeat a placeholder to use one value twice.
std::string SqlBuilder::Param(std::vector<SqlValue>& params, SqlValue v) const {
    params.push_back(std::move(v));
    const std::string n = std::to_string(params.size());
    return _dialect == SqlDialect::SQLITE ? "?" + n : "$" + n;
}

std::string SqlBuilder::ColumnList(const ClassDef& def) const {
    std::string out;
    for (const auto& f : def.fields) {
        if (!out.empty()) out += ", ";
        out += QuoteName(f.name);
    }
    return out;
}

void SqlInsert::ChangeId(const std::string& objectId) {
    statement.params[SqlBuilder::INSERT_ID_PARAM] = objectId;
    record[std::string(FIELD_OBJECT_ID)] = objectId;
}

// Builds the statement and, beside it, the record as it will be stored. The first unknown,
// built-in or wrongly typed field ends the build with an error.
StoreResult<SqlInsert> SqlBuilder::Insert(const ClassDef& def, const Record& fields, const std::string& objectId,
                                          const std::string& now) const {
    if (!fields.is_object()) return Err(StoreErrorCode::INVALID_TYPE, "a record must be a JSON object");
    SqlInsert out;
    SqlStatement& st = out.statement;
    Record& stored = out.record;
    stored = Record::object();
    stored[std::string(FIELD_OBJECT_ID)] = objectId;
    stored[std::string(FIELD_CREATED_AT)] = now;
    stored[std::string(FIELD_UPDATED_AT)] = now;
    std::string cols = "\"objectId\", \"createdAt\", \"updatedAt\"";
    // One value at a time: the id must be the first (INSERT_ID_PARAM), and the order of the
    // operands of one expression is the compiler's.
    std::string vals = Param(st.params, objectId);
    vals += ", " + Param(st.params, now);
    vals += ", " + Param(st.params, now);
    for (const auto& [name, value] : fields.items()) {
        const FieldDef* f = def.FindField(name);
        if (!f) return Err(StoreErrorCode::UNKNOWN_FIELD, "unknown field " + name + " in class " + def.name);
        if (f->builtIn) return Err(StoreErrorCode::INVALID_TYPE, name + " is set by the store");
        // A null field is left out of both the columns and the record, so the column takes its
        // default. The name was checked before this, so a null under an unknown name is still
        // refused.
        if (value.is_null()) continue;
        if (!FitsFieldType(f->type, value)) {
            return Err(StoreErrorCode::INVALID_TYPE, "field " + name + " must be of type " + FieldTypeName(f->type));
        }
        cols += ", " + QuoteName(f->name);
        SqlValue v = ToSqlValue(f->type, value);
        std::visit(
            [&](const auto& x) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) stored[f->name] = x;
            },
            v);
        vals += ", " + Param(st.params, std::move(v));
    }
    st.sql = "INSERT INTO " + QuoteName(def.name) + " (" + cols + ") VALUES (" + vals + ")";
    return out;
}

// Joins single-row inserts into one statement by renumbering their parameters. The column list
// comes from the first insert alone, so there must be at least one, and all must have the same
// class and the same columns in the same order. On PostgreSQL two inserts of an id, two times and
// a number become ($1, $2, $3, $4::bigint), ($5, $6, $7, $8::bigint).
SqlStatement SqlBuilder::InsertRows(const std::vector<const SqlStatement*>& inserts) const {
    const std::string& first = inserts.front()->sql;
    SqlStatement st;
    st.sql = first.substr(0, first.rfind(" VALUES (")) + " VALUES ";
    for (const SqlStatement* insert : inserts) {
        st.sql += st.params.empty() ? "(" : ", (";
        for (size_t i = 0; i < insert->params.size(); ++i) {
            // Typed: PostgreSQL takes the values of several rows as text unless told otherwise.
            const SqlValue& v = insert->params[i];
            const char* type = std::holds_alternative<int64_t>(v) ? "::bigint"
                               : std::holds_alternative<bool>(v)  ? "::boolean"
                                                                  : "";
            st.sql += (i ? ", " : "") + Param(st.params, v) + (_dialect == SqlDialect::POSTGRES ? type : "");
        }
        st.sql += ")";
    }
    return st;
}

// Binds its values after those already in params, so callers may put other parameters first.
// updatedAt heads the list, so the SET clause is valid even with no changes.
StoreResult<std::string> SqlBuilder::SetList(const ClassDef& def, const Changes& changes, const std::string& now,
                                             std::vector<SqlValue>& params) const {
    std::string sets = "\"updatedAt\" = " + Param(params, now);
    for (const auto& c : changes) {
        const FieldDef* f = def.FindField(c.field);
        if (!f) return Err(StoreErrorCode::UNKNOWN_FIELD, "unknown field " + c.field + " in class " + def.name);
        if (f->builtIn) return Err(StoreErrorCode::INVALID_TYPE, c.field + " is set by the store");
        const std::string col = QuoteName(f->name);
        switch (c.kind) {
            case FieldChange::Kind::SET:
                if (!c.value.is_null() && !FitsFieldType(f->type, c.value)) {
                    return Err(StoreErrorCode::INVALID_TYPE,
                               "field " + c.field + " must be of type " + FieldTypeName(f->type));
                }
                sets += ", " + col + " = " + Param(params, ToSqlValue(f->type, c.value));
                break;
            case FieldChange::Kind::INCREMENT: {
                if (f->type != FieldType::INTEGER) {
                    return Err(StoreErrorCode::INVALID_TYPE, "field " + c.field + " cannot be incremented");
                }
                std::string p = Param(params, c.amount);
                if (_dialect == SqlDialect::POSTGRES) p += "::bigint";
                // COALESCE lets a field that was never set count from 0: adding 3 to null gives 3,
                // where null + 3 would stay null. The database does the addition, so concurrent
                // increments do not overwrite each other.
                sets += ", " + col + " = COALESCE(" + col + ", 0) + " + p;
                break;
            }
        }
    }
    return sets;
}

// For one increment the parameters are the time, the amount and the id, so the WHERE compares with
// ?3 on SQLite. RETURNING gives the row as changed, and no row when the id is unknown.
StoreResult<SqlStatement> SqlBuilder::Update(const ClassDef& def, const std::string& objectId, const Changes& changes,
                                             const std::string& now) const {
    SqlStatement st;
    auto sets = SetList(def, changes, now, st.params);
    if (!sets) return sets.Error();
    st.sql = "UPDATE " + QuoteName(def.name) + " SET " + sets.Value() +
             " WHERE \"objectId\" = " + Param(st.params, objectId) + " RETURNING " + ColumnList(def);
    return st;
}

namespace {

const char* MarkColumn(PlayMark::Kind kind) {
    switch (kind) {
        case PlayMark::Kind::TRIED: return "\"tried\"";
        case PlayMark::Kind::CLEARED: return "\"cleared\"";
        case PlayMark::Kind::LIKED: return "\"liked\"";
    }
    return "\"tried\"";
}

}  // namespace

// Begins with AND, so it can only follow an existing condition. IS NOT keeps a row whose flag is
// null, which <> would drop, because comparing with null gives null. A class without the field
// adds nothing.
std::string SqlBuilder::LiveCondition(const ClassDef& def) const {
    if (!def.FindField(FIELD_IS_DELETE)) return "";
    return std::string(" AND \"") + FIELD_IS_DELETE + "\" IS NOT " + (_dialect == SqlDialect::POSTGRES ? "true" : "1");
}

// The statement yields a row only if the mark really changed, which lets a counter move only with
// a real change. The stage is bound before the account: MarkedUpdate relies on that.
std::string SqlBuilder::PlayMarkSql(const ClassDef& def, const std::string& objectId, const PlayMark& mark,
                                    std::vector<SqlValue>& params) const {
    const std::string col = MarkColumn(mark.kind);
    const bool pg = _dialect == SqlDialect::POSTGRES;
    const std::string yes = pg ? "true" : "1";
    const std::string no = pg ? "false" : "0";
    const std::string stage = Param(params, objectId);
    const std::string account = Param(params, mark.account);
    // Marks move only on a record that exists and is not withdrawn, so unknown ids leave nothing
    // behind and a withdrawn stage's counters stand still.
    const std::string live =
        "EXISTS (SELECT 1 FROM " + QuoteName(def.name) + " WHERE \"objectId\" = " + stage + LiveCondition(def) + ")";
    // Only a set mark is cleared, so clearing twice, or clearing a mark that was never made,
    // returns no row.
    if (!mark.on) {
        return "UPDATE \"_StagePlay\" SET " + col + " = " + no + " WHERE \"stage\" = " + stage +
               " AND \"account\" = " + account + " AND " + col + " = " + yes + " AND " + live + " RETURNING 1";
    }
    if (mark.kind == PlayMark::Kind::LIKED) {
        // A like counts only from an account that has tried the stage, whose mark already exists.
        return "UPDATE \"_StagePlay\" SET " + col + " = " + yes + " WHERE \"stage\" = " + stage +
               " AND \"account\" = " + account + " AND " + MarkColumn(PlayMark::Kind::TRIED) + " = " + yes + " AND " +
               col + " = " + no + " AND " + live + " RETURNING 1";
    }
    // Makes the row on the account's first mark of the stage. If the row exists, for example
    // because an account that tried the stage now clears it, DO UPDATE sets the column, and its
    // WHERE makes a repeated mark return no row.
    return "INSERT INTO \"_StagePlay\" (\"stage\", \"account\", " + col + ") SELECT " + stage + ", " + account + ", " +
           yes + " WHERE " + live + " ON CONFLICT (\"stage\", \"account\") DO UPDATE SET " + col + " = " + yes +
           " WHERE \"_StagePlay\"." + col + " = " + no + " RETURNING 1";
}

SqlStatement SqlBuilder::MovePlayMark(const ClassDef& def, const std::string& objectId, const PlayMark& mark) const {
    SqlStatement st;
    st.sql = PlayMarkSql(def, objectId, mark, st.params);
    return st;
}

// Counts each try, not only the first, whatever the kind of the mark. It updates a row that must
// already exist, so it has no effect before a mark has made one.
SqlStatement SqlBuilder::CountTry(const ClassDef& def, const std::string& objectId, const PlayMark& mark) const {
    SqlStatement st;
    const std::string stage = Param(st.params, objectId);
    st.sql = "UPDATE \"_StagePlay\" SET \"tries\" = \"tries\" + 1 WHERE \"stage\" = " + stage +
             " AND \"account\" = " + Param(st.params, mark.account) + " AND EXISTS (SELECT 1 FROM " +
             QuoteName(def.name) + " WHERE \"objectId\" = " + stage + LiveCondition(def) + ")";
    return st;
}

// Moves the mark and the counters in one PostgreSQL statement; SQLite allows no INSERT or UPDATE
// inside WITH. If the mark changed, u applies the changes and the answer is the new record with
// true. Otherwise it is the record as it stands with false. No row means the record is missing or
// withdrawn.
StoreResult<SqlStatement> SqlBuilder::MarkedUpdate(const ClassDef& def, const std::string& objectId,
                                                   const PlayMark& mark, const Changes& changes,
                                                   const std::string& now) const {
    SqlStatement st;
    // Must come before SetList, because the text below names the stage id as $1. With one
    // increment the parameters are stage $1, account $2, time $3 and amount $4.
    const std::string markSql = PlayMarkSql(def, objectId, mark, st.params);
    auto sets = SetList(def, changes, now, st.params);
    if (!sets) return sets.Error();
    // The stage id is the mark's first parameter.
    const std::string table = QuoteName(def.name);
    const std::string cols = ColumnList(def);
    const std::string live = LiveCondition(def);
    // Both halves of the UNION see the table as it was before the statement, so the second could
    // not show u's changes. The opposite tests on m let only one half answer.
    st.sql = "WITH m AS (" + markSql + "), u AS (UPDATE " + table + " SET " + sets.Value() +
             " WHERE \"objectId\" = $1" + live + " AND EXISTS (SELECT 1 FROM m) RETURNING " + cols + ") SELECT " +
             cols + ", true FROM u UNION ALL SELECT " + cols + ", false FROM " + table + " WHERE \"objectId\" = $1" +
             live + " AND NOT EXISTS (SELECT 1 FROM m)";
    return st;
}

SqlStatement SqlBuilder::SelectById(const ClassDef& def, const std::string& objectId) const {
    SqlStatement st;
    st.sql = "SELECT " + ColumnList(def) + " FROM " + QuoteName(def.name) +
             " WHERE \"objectId\" = " + Param(st.params, objectId);
    return st;
}

SqlStatement SqlBuilder::SelectLiveById(const ClassDef& def, const std::string& objectId) const {
    SqlStatement st = SelectById(def, objectId);
    st.sql += LiveCondition(def);
    return st;
}

std::optional<StoreError> SqlBuilder::CheckCondition(const ClassDef& def, const Condition& c) {
    const FieldDef* f = def.FindField(c.field);
    if (!f) return Err(StoreErrorCode::UNKNOWN_FIELD, "unknown field " + c.field + " in class " + def.name);
    const std::string typeError = "values compared with " + c.field + " must be of type " + FieldTypeName(f->type);
    switch (c.kind) {
        case Condition::Kind::EQUALS:
            if (!FitsFieldType(f->type, c.value)) return Err(StoreErrorCode::INVALID_QUERY, typeError);
            break;
        case Condition::Kind::IN:
            for (const auto& v : c.values) {
                if (!FitsFieldType(f->type, v)) return Err(StoreErrorCode::INVALID_QUERY, typeError);
            }
            break;
        case Condition::Kind::REGEX: {
            if (f->type != FieldType::TEXT) {
                return Err(StoreErrorCode::INVALID_QUERY, "$regex needs a text field, not " + c.field);
            }
            RE2 re(c.pattern, RegexOptions());
            if (!re.ok()) return Err(StoreErrorCode::INVALID_QUERY, "invalid regular expression: " + re.error());
            break;
        }
        case Condition::Kind::VISIBLE:
            // Find compares the account column with the viewer, so the class must have one. The
            // value is the viewer's account, or null when there is none.
            if (f->type != FieldType::BOOLEAN || !def.FindField("account")) {
                return Err(StoreErrorCode::INVALID_QUERY, "visibility needs a boolean field and an account");
            }
            if (!c.value.is_null() && !c.value.is_string()) return Err(StoreErrorCode::INVALID_QUERY, typeError);
            break;
    }
    return std::nullopt;
}

// Builds the row query and the count query from one shared FROM and WHERE. Patterns that cannot
// run in the SQL come back in leftOver, for the caller to test on each row.
StoreResult<SqlBuilder::Select> SqlBuilder::Find(const ClassDef& def, const Query& q, bool inlineRegex) const {
    Select out;
    std::vector<SqlValue> params;
    std::string where;
    auto add = [&](const std::string& cond) { where += (where.empty() ? " WHERE " : " AND ") + cond; };
    // Names are qualified: a word search joins the class's text index, which has columns of the same names.
    const std::string table = QuoteName(def.name);
    const std::string textTable = QuoteName(def.name + "_text");
    bool joinText = false;
    for (const auto& c : q.where) {
        if (auto e = CheckCondition(def, c)) return *e;
        const FieldDef* f = def.FindField(c.field);
        const std::string col = table + "." + QuoteName(f->name);
        switch (c.kind) {
            case Condition::Kind::EQUALS: add(col + " = " + Param(params, ToSqlValue(f->type, c.value))); break;
            case Condition::Kind::VISIBLE: {
                // A null flag counts as not hidden. The parentheses added below matter: OR binds
                // more loosely than AND, so without them the account's own rows would bypass the
                // query's other conditions.
                std::string visible = col + " IS NULL OR " + col + " = " + Param(params, ToSqlValue(f->type, false));
                if (c.value.is_string()) {
                    visible += " OR " + table + ".\"account\" = " + Param(params, ToSqlValue(FieldType::TEXT, c.value));
                }
                add("(" + visible + ")");
                break;
            }
            case Condition::Kind::IN: {
                // PostgreSQL rejects IN (), so an empty list becomes a condition that no row
                // meets.
                if (c.values.empty()) {
                    add("1 = 0");
                    break;
                }
                std::string list;
                for (const auto& v : c.values) {
                    if (!list.empty()) list += ", ";
                    list += Param(params, ToSqlValue(f->type, v));
                }
                add(col + " IN (" + list + ")");
                break;
            }
            case Condition::Kind::REGEX:
                if (_dialect == SqlDialect::SQLITE) {
                    // Plain text runs as string functions (no call into RE2 per row); the rest through RE2.
                    auto lit = AsLiteralPattern(c.pattern);
                    // The trigram index yields the rows holding the text, so the query starts from it and
                    // stops at the limit; the exact test below stays. One such index drives the query.
                    if (lit && f->textIndexed && !joinText && Utf8Length(lit->text) >= 3) {
                        // Set once per query: a second indexed pattern runs only as its exact
                        // test. The phrase finds the text anywhere in the field, so "^abc" still
                        // needs the substr test below to drop a row with "xabc".
                        joinText = true;
                        add(textTable + "." + QuoteName(f->name) + " MATCH " + Param(params, FtsPhrase(lit->text)));
                    }
                    if (!lit) {
                        add("regexp(" + Param(params, c.pattern) + ", " + col + ")");
                    } else if (lit->text.empty()) {
                        add(col + " IS NOT NULL");
                    } else if (lit->anchoredStart && lit->anchoredEnd) {
                        add(col + " = " + Param(params, lit->text));
                    } else if (lit->anchoredStart) {
                        // LIKE would not do here: on SQLite it ignores ASCII case by default,
                        // while the query dialect is case-sensitive.
                        const std::string p = Param(params, lit->text);
                        add("substr(" + col + ", 1, length(" + p + ")) = " + p);
                    } else if (lit->anchoredEnd) {
                        const std::string p = Param(params, lit->text);
                        // A negative start counts from the end: for the text "AB" and the field
                        // "xAB", substr takes the last two characters. A field shorter than the
                        // text cannot equal it.
                        add("substr(" + col + ", -length(" + p + ")) = " + p);
                    } else {
                        add("instr(" + col + ", " + Param(params, lit->text) + ") > 0");
                    }
                    break;
                }
                if (auto lit = AsLiteralPattern(c.pattern)) {
                    // ToLikePattern escapes wildcards in the text: "^.*50%" becomes %50\%%, which
                    // finds a literal "50%" anywhere.
                    add(col + " LIKE " + Param(params, ToLikePattern(*lit)) + " ESCAPE '\\'");
                    break;
                }
                if (inlineRegex) {
                    return Err(StoreErrorCode::INVALID_QUERY, "this storage runs only literal patterns in SQL");
                }
                // Points into q.where, so the query must outlive the returned Select.
                out.leftOver.push_back(&c);
                break;
        }
    }
    if (!q.orderField.empty()) {
        const FieldDef* f = def.FindField(q.orderField);
        if (!f) return Err(StoreErrorCode::INVALID_QUERY, "cannot order by unknown field " + q.orderField);
    }
    // SQLite would read a negative LIMIT as no limit at all.
    if (q.limit < 0) return Err(StoreErrorCode::INVALID_QUERY, "limit must not be negative");

    // CROSS JOIN: SQLite keeps the text index as the outer loop.
    const std::string from = " FROM " +
                             (joinText ? textTable + " CROSS JOIN " + table + " ON " + table +
                                             ".\"objectId\" = " + textTable + ".\"objectId\""
                                       : table) +
                             where;
    out.count.sql = "SELECT COUNT(*)" + from;
    // Copied before LIMIT and OFFSET add their values, because the count covers all matching rows.
    // With patterns left over it counts the rows before those patterns are tested.
    out.count.params = params;

    std::string columns;
    for (const auto& f : def.fields) columns += (columns.empty() ? "" : ", ") + table + "." + QuoteName(f.name);
    std::string sql = "SELECT " + columns + from;
    // A null sorts as smaller than every value on both dialects: first when ascending, last when
    // descending.
    if (!q.orderField.empty()) {
        sql += " ORDER BY " + table + "." + QuoteName(q.orderField) + (q.descending ? " DESC" : " ASC");
        // PostgreSQL sorts missing values first when descending; keep them last in both orders, as SQLite does.
        if (_dialect == SqlDialect::POSTGRES) sql += q.descending ? " NULLS LAST" : " NULLS FIRST";
    }
    if (q.skip < 0) return Err(StoreErrorCode::INVALID_QUERY, "skip must not be negative");
    // With patterns left over the rows are not cut here: LIMIT 10 would take ten rows before the
    // patterns are tested and could miss matches further on.
    if (out.leftOver.empty()) {
        sql += " LIMIT " + Param(params, q.limit);
        if (q.skip > 0) sql += " OFFSET " + Param(params, q.skip);
    }
    out.rows.sql = std::move(sql);
    out.rows.params = std::move(params);
    return out;
}

}  // namespace store
