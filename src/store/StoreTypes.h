// The record operations' vocabulary shared by every storage: records, conditions, changes, errors.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "store/Result.h"

namespace store {

// A record is a JSON object: "objectId", "createdAt", "updatedAt" and the class's own fields.
using Record = nlohmann::json;

enum class StoreErrorCode {
    NOT_FOUND,      // no record with that id
    INVALID_QUERY,  // a condition, order or pattern the store cannot run
    INVALID_TYPE,   // a value does not fit its field
    UNKNOWN_CLASS,
    UNKNOWN_FIELD,
    FAILURE,    // the database failed (connection lost, disk full, ...)
    TIMEOUT,    // a query ran past its budget
    CANCELLED,  // a query was stopped from outside (the client left, the server stops)
    DUPLICATE,  // the record would be a second of what an account may hold one of (a live leaderboard entry)
};

struct StoreError {
    StoreErrorCode code = StoreErrorCode::FAILURE;
    std::string message;
};

template <class T>
using StoreResult = Result<T, StoreError>;

struct Condition {
    // VISIBLE: the boolean `field` is not true, or the record's "account" is `value` (a viewer, or null).
    enum class Kind { EQUALS, IN, REGEX, VISIBLE };
    Kind kind = Kind::EQUALS;
    std::string field;
    nlohmann::json value;                // EQUALS; VISIBLE: the viewing account or null
    std::vector<nlohmann::json> values;  // IN
    std::string pattern;                 // REGEX: RE2 syntax, unanchored, case-sensitive, '.' matches newlines
};

// How long a query may run and what stops it early. Storages check it between rows (and while
// waiting for the database), so a costly query ends close to its deadline.
struct QueryBudget {
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds limit{0};  // the whole budget, 0: none; PostgreSQL also sets it as statement_timeout
    Clock::time_point deadline = Clock::time_point::max();
    std::function<bool()> cancelled;  // may be empty; called often, so it must be cheap

    // Starts a budget of `limit` from now.
    static QueryBudget Of(std::chrono::milliseconds limit, std::function<bool()> cancelled = {}) {
        QueryBudget b;
        b.limit = limit;
        if (limit.count() > 0) b.deadline = Clock::now() + limit;
        b.cancelled = std::move(cancelled);
        return b;
    }
    // TIMEOUT or CANCELLED once the query must stop, else nothing.
    std::optional<StoreErrorCode> Exhausted() const {
        if (cancelled && cancelled()) return StoreErrorCode::CANCELLED;
        if (Clock::now() >= deadline) return StoreErrorCode::TIMEOUT;
        return std::nullopt;
    }
};

inline StoreError BudgetError(StoreErrorCode why) {
    return StoreError{why, why == StoreErrorCode::CANCELLED ? "query stopped: the client left or the server is stopping"
                                                            : "query ran past its time budget"};
}

struct Query {
    std::string className;
    std::vector<Condition> where;  // all must hold
    std::string orderField;        // empty: the storage's own order
    bool descending = false;
    int64_t limit = 100;  // 0 with count: only the count
    int64_t skip = 0;     // results passed over before the first one answered
    bool count = false;
    QueryBudget budget;  // none unless the caller gives one
};

struct QueryResult {
    std::vector<Record> results;
    std::optional<int64_t> count;
};

struct QueryText {
    std::string results;  // a JSON array of records: "[{...},{...}]"
    std::optional<int64_t> count;
    // Given by a store that tells its own writes (ObjectStore::ChangesBetween): the answered
    // records' ids and the last one's value of the order field (null when it has none).
    std::optional<std::vector<std::string>> ids;
    nlohmann::json lastOrder;
};

// A committed write of this process: the record it changed and the new values of the fields it
// changed ("updatedAt" among them).
struct StoreChange {
    std::string className;
    std::string objectId;
    Record values = Record::object();
};

struct FieldChange {
    enum class Kind { SET, INCREMENT };
    Kind kind = Kind::SET;
    std::string field;
    nlohmann::json value;  // SET: a value of the field's type, or null to clear it
    int64_t amount = 0;    // INCREMENT: a missing field counts as 0
};

using Changes = std::vector<FieldChange>;

// An account's mark on a stage: it tried, cleared or likes it. A counter change tied to a mark
// applies only when the mark moves, so each account counts once (a like can be taken back).
struct PlayMark {
    enum class Kind { TRIED, CLEARED, LIKED };
    Kind kind = Kind::TRIED;
    std::string account;
    bool on = true;  // the state the mark moves to
    // TRIED: the account's try requests of the record (PlayRecord::tries) count one more, in the
    // same transaction, whether the mark moves or not.
    bool countsTry = false;
};

// An account's play of a stage: its try requests (each counted, unlike the stage's "tryNum"),
// and whether it cleared the stage.
struct PlayRecord {
    int64_t tries = 0;
    bool cleared = false;
};

struct MarkedSave {
    Record record;         // after the save, or as it stands when the mark was already so
    bool applied = false;  // the mark moved and the changes were made
};

}  // namespace store
