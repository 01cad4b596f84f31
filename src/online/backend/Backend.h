// The game's access to the record store: asynchronous operations whose callbacks run in Poll().
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace online {

// Codes: the protocol's own (101 object not found, 119 forbidden, ...) or the transport's below.
namespace BackendErrorCode {
inline constexpr int OTHER_CAUSE = -1;         // e.g. wrong application keys, a malformed answer
inline constexpr int CONNECTION_FAILED = 100;  // no connection, connection lost, or timed out
inline constexpr int OBJECT_NOT_FOUND = 101;   // the protocol's: no such record (or it is withdrawn)
inline constexpr int FORBIDDEN = 119;          // the protocol's: the operation is refused to this caller
inline constexpr int DUPLICATE_VALUE = 137;    // the protocol's: the account already has its one such record
}  // namespace BackendErrorCode

struct BackendError {
    int code = BackendErrorCode::OTHER_CAUSE;
    std::string message;
};

struct BackendQuery {
    std::string className;
    nlohmann::json where =
        nlohmann::json::object();  // {"field": value}, {"field":{"$in":[...]}}, {"field":{"$regex":"..."}}
    std::string order;             // "field", "-field" or empty
    std::optional<int> limit;      // the backend answers at most 100 without one
    bool count = false;
    std::optional<int> skip;  // leave out this many first results (paging); last, so brace lists stay valid
};

struct BackendQueryResult {
    std::vector<nlohmann::json> results;
    std::optional<int64_t> count;
};

// Every operation returns at once. Exactly one of its callbacks (either may be empty) runs later,
// inside Poll() on the thread that calls Poll(). Nothing is retried. Callbacks still queued when
// the backend is destroyed are dropped.
class Backend {
public:
    using RecordCallback = std::function<void(const nlohmann::json&)>;
    using QueryCallback = std::function<void(const BackendQueryResult&)>;
    using ErrorCallback = std::function<void(const BackendError&)>;

    virtual ~Backend() = default;

    // Success gets {"objectId","createdAt"}; creating an "Account" also gives "sessionToken",
    // which this backend then sends with every later request (SetSessionToken replaces it).
    virtual void Create(const std::string& className, const nlohmann::json& fields, RecordCallback success,
                        ErrorCallback error) = 0;
    // Success gets the whole record.
    virtual void Fetch(const std::string& className, const std::string& objectId, RecordCallback success,
                       ErrorCallback error) = 0;
    // changes: plain values are set, Increment(n) values are added atomically. Success gets
    // {"updatedAt"} and the new value of every incremented field.
    virtual void Save(const std::string& className, const std::string& objectId, const nlohmann::json& changes,
                      RecordCallback success, ErrorCallback error) = 0;
    virtual void Find(const BackendQuery& query, QueryCallback success, ErrorCallback error) = 0;
    // Runs one of the backend's functions ("makerClear"); success gets its "result".
    virtual void Call(const std::string& function, const nlohmann::json& params, RecordCallback success,
                      ErrorCallback error) = 0;

    // Runs the callbacks of the requests finished so far; the frame loop calls it once per frame.
    virtual void Poll() = 0;
    // Blocks until no request is in flight (their callbacks then wait for Poll); false on timeout.
    // For scripted runs and tests that need every answer before the next frame.
    virtual bool WaitIdle(std::chrono::milliseconds timeout) = 0;

    virtual void SetSessionToken(const std::string& token) = 0;
    virtual const std::string& SessionToken() const = 0;

    // {"__op":"Increment","amount":n}
    static nlohmann::json Increment(int amount) { return {{"__op", "Increment"}, {"amount", amount}}; }
};

}  // namespace online
