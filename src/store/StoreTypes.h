// The record operations' vocabulary shared by every storage: records, conditions, changes, errors.
#pragma once

#include <cstdint>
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
    FAILURE,        // the database failed (connection lost, disk full, ...)
};

struct StoreError {
    StoreErrorCode code = StoreErrorCode::FAILURE;
    std::string message;
};

template <class T>
using StoreResult = Result<T, StoreError>;

struct Condition {
    enum class Kind { EQUALS, IN, REGEX };
    Kind kind = Kind::EQUALS;
    std::string field;
    nlohmann::json value;               // EQUALS
    std::vector<nlohmann::json> values; // IN
    std::string pattern;                // REGEX: RE2 syntax, unanchored, case-sensitive, '.' matches newlines
};

struct Query {
    std::string className;
    std::vector<Condition> where;  // all must hold
    std::string orderField;        // empty: the storage's own order
    bool descending = false;
    int64_t limit = 100;           // 0 with count: only the count
    bool count = false;
};

struct QueryResult {
    std::vector<Record> results;
    std::optional<int64_t> count;
};

struct QueryText {
    std::string results;  // a JSON array of records: "[{...},{...}]"
    std::optional<int64_t> count;
};

struct FieldChange {
    enum class Kind { SET, INCREMENT };
    Kind kind = Kind::SET;
    std::string field;
    nlohmann::json value;  // SET: a value of the field's type, or null to clear it
    int64_t amount = 0;    // INCREMENT: a missing field counts as 0
};

using Changes = std::vector<FieldChange>;

}  // namespace store
