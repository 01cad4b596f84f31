// The rules in front of the object store: request validation, sessions and access rights.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "store/AnswerCache.h"
#include "store/ObjectStore.h"
#include "store/RankingProof.h"
#include "store/SessionCache.h"
#include "store/TaskPool.h"

namespace store {

// Error codes of the Parse REST protocol that the service answers with.
namespace ServiceCode {
inline constexpr int INTERNAL_SERVER_ERROR = 1;
inline constexpr int OBJECT_NOT_FOUND = 101;
inline constexpr int INVALID_QUERY = 102;
inline constexpr int INVALID_KEY_NAME = 105;
inline constexpr int INVALID_JSON = 107;
inline constexpr int INCORRECT_TYPE = 111;
inline constexpr int OPERATION_FORBIDDEN = 119;
inline constexpr int TIMEOUT = 124;
inline constexpr int DUPLICATE_VALUE = 137;
inline constexpr int VALIDATION_FAILED = 142;
inline constexpr int REQUEST_LIMIT_EXCEEDED = 155;  // also: the threads for costly work are all taken
inline constexpr int INVALID_SESSION_TOKEN = 209;
}  // namespace ServiceCode

struct ServiceError {
    int code = ServiceCode::INTERNAL_SERVER_ERROR;
    std::string message;
};

template <class T>
using ServiceResult = Result<T, ServiceError>;

// A query as the protocol states it: "where" a JSON object (or null), "order" "field" or "-field".
struct FindRequest {
    std::string className;
    nlohmann::json where;
    std::string order;
    std::optional<int64_t> limit;
    std::optional<int64_t> skip;
    bool count = false;
    // True once nobody waits for the answer any more (the client disconnected); may be empty.
    std::function<bool()> cancelled;
    // The asker's session, if any: a stage hidden by moderation shows only to its maker.
    std::string sessionToken;
    // When set, the time budget counts from here (a query that waited for a thread spent it waiting).
    std::chrono::steady_clock::time_point arrived{};
};

class RecordService {
public:
    static constexpr int64_t DEFAULT_LIMIT = 100;
    static constexpr int64_t MAX_LIMIT = 1000;
    static constexpr size_t MAX_IN_VALUES = 1000;
    static constexpr size_t MAX_PATTERN_LENGTH = 512;

    struct Limits {
        // Every query ends within this (refused with TIMEOUT) so one request cannot hold a CPU.
        std::chrono::milliseconds queryTimeout{1000};
        // The built-in stages that leaderboard totals are replayed on; without them no total is taken.
        std::shared_ptr<const RankingProof> rankingProof;
        // Stages without their clearing moves (older clients) are stored unchecked only when set.
        bool acceptUnprovenStages = false;
        // Replays of leaderboard totals and pattern queries each run on their own threads, with
        // at most so many waiting; beyond that they are refused as busy (REQUEST_LIMIT_EXCEEDED).
        // 0 threads: on the caller's thread.
        int replayThreads = 0;
        size_t replaysWaiting = 256;
        int patternThreads = 0;
        size_t patternsWaiting = 64;
        // Reports from this many accounts hide a stage from everyone but its maker until reviewed.
        int reportsToHide = 5;
        // Told of every stored new "EditStage" (from the store's thread: it must return at once).
        std::function<void(const Record& stage)> stageCreated;
    };

    explicit RecordService(ObjectStore& store) : RecordService(store, Limits{}) {}
    RecordService(ObjectStore& store, Limits limits)
        : _store(store),
          _limits(limits),
          _replays(limits.replayThreads, limits.replaysWaiting),
          _patterns(limits.patternThreads, limits.patternsWaiting) {}

    // Stops every query in progress at its next check (answered with TIMEOUT) and every later one.
    void Stop() { _stopping = true; }

    using Reply = std::function<void(ServiceResult<nlohmann::json>)>;
    // Answers {"objectId","createdAt"}; an "Account" also gets its "sessionToken".
    ServiceResult<nlohmann::json> Create(const std::string& sessionToken, const std::string& className,
                                         const nlohmann::json& body);
    // The same answered through `done` once the record is on disk, from the store's thread or at
    // once when refused, so the caller's thread goes on meanwhile. An "Account" is the exception:
    // its session is a second write, made before this returns.
    void CreateThen(const std::string& sessionToken, const std::string& className, const nlohmann::json& body,
                    Reply done);
    // A stage hidden by moderation is not found but by its maker's session.
    ServiceResult<nlohmann::json> Fetch(const std::string& className, const std::string& objectId,
                                        const std::string& sessionToken = {});
    // The maker's clear of the stage {"stage": objectId} as {"result": {"clearMoves", "clearStep"}}:
    // only for its maker and for an account that cleared it or asked to try it five times.
    ServiceResult<nlohmann::json> MakerClear(const std::string& sessionToken, const nlohmann::json& body);
    // Answers {"updatedAt"} and the new value of every incremented field.
    ServiceResult<nlohmann::json> Save(const std::string& sessionToken, const std::string& className,
                                       const std::string& objectId, const nlohmann::json& body);
    // Answers {"results":[...]} and, when asked, "count".
    ServiceResult<nlohmann::json> Find(const FindRequest& request);
    // The same answer as JSON text, built without intermediate JSON objects (the server's path).
    // A query asked again while the store's data version holds is answered from the last answer.
    ServiceResult<std::string> FindText(const FindRequest& request);
    // True when the query has a pattern ($regex): only the pattern threads run it.
    static bool HasPattern(const FindRequest& request);
    // FindText's answer when no pattern must run for it: any query without a pattern, a refused
    // one, one answered from the last answer; nothing when FindPatternThen must run it.
    std::optional<ServiceResult<std::string>> FindTextAtOnce(const FindRequest& request);
    // FindText of a pattern query answered through `done` from a pattern thread, or refused as
    // busy at once when too many wait for one.
    void FindPatternThen(const FindRequest& request, std::function<void(ServiceResult<std::string>)> done);

    ObjectStore& Store() { return _store; }
    // For metrics: the replays of moves and the pattern queries running, waiting and refused.
    TaskPool::Counts Replays() { return _replays.Now(); }
    TaskPool::Counts Patterns() { return _patterns.Now(); }

private:
    // The account of a session token; an empty token gives no account.
    ServiceResult<std::optional<std::string>> CallerOf(const std::string& sessionToken);
    ServiceError FromStore(const StoreError& e) const;
    // The body to store, checked against the class and the caller's rights, or why not.
    // The moves to replay ("clearMoves", "stageMoves") leave the body for `moves`; they are
    // checked by ProveCreate, apart from the other checks because they cost far more.
    ServiceResult<nlohmann::json> CheckedForCreate(const std::string& sessionToken, const std::string& className,
                                                   const nlohmann::json& body, std::optional<nlohmann::json>& moves);
    std::optional<ServiceError> ProveCreate(const std::string& className, nlohmann::json& body,
                                            const std::optional<nlohmann::json>& moves) const;
    // Runs a proof on the replay threads and waits for it; refused as busy when too many wait.
    std::optional<ServiceError> ReplayAndWait(const std::function<std::optional<ServiceError>()>& proof);
    void StoreCreated(const std::string& className, const nlohmann::json& body, const Reply& done);
    ServiceResult<nlohmann::json> CreateAccount(const nlohmann::json& body);
    // Stores a report and hides its stage once enough accounts have reported it.
    ServiceResult<nlohmann::json> CreateReport(const nlohmann::json& body);
    // `viewer`: the account whose own hidden stages an EditStage query shows, if any.
    ServiceResult<Query> BuildQuery(const FindRequest& request, const std::optional<std::string>& viewer);
    // The asker of a query when they made a hidden stage, so that only their answers are their own.
    ServiceResult<std::optional<std::string>> MakerAsking(const FindRequest& request,
                                                          const StoreResult<std::string>& version);
    // What an answer to q reads, but the records it answers.
    static AnswerFacts FactsOf(const Query& q);
    // Whether a kept answer holds at `version`: every write since is this store's own and leaves it as it is.
    AnswerCache::StillHolds HoldsAt(const std::string& version);
    // FindText's answer; without mayRun only one that needs no query (a refusal, a kept answer).
    std::optional<ServiceResult<std::string>> Answer(const FindRequest& request, bool mayRun);
    // Sets the score of a save's body and changes to the total its moves replay to, or says why not.
    std::optional<ServiceError> ProveScore(nlohmann::json& body, const std::optional<nlohmann::json>& moves,
                                           Changes& changes);
    // Sets a "BaseRanking" body's "score" to the total its "stageMoves" replay to, or says why not.
    std::optional<ServiceError> ProveRanking(nlohmann::json& body, const std::optional<nlohmann::json>& moves) const;

    ObjectStore& _store;
    const Limits _limits;
    std::atomic<bool> _stopping{false};
    // Sessions never change once made, so the accounts of recent ones are remembered.
    SessionCache _sessions;
    AnswerCache _answers;
    // The makers of hidden stages, as of a store version.
    std::mutex _hiddenMutex;
    std::string _hiddenVersion;
    std::set<std::string> _hiddenMakers;
    // Last: their threads end, after running what they took, before the rest goes.
    TaskPool _replays;
    TaskPool _patterns;
};

}  // namespace store
