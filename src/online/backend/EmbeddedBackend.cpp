// Same rules as vantile-server, without the network: the service runs on the worker thread.
#include "online/backend/EmbeddedBackend.h"

#include <sys/stat.h>

#include "store/SqliteStore.h"

namespace online {

namespace {

// Runs backend calls against a record service in this process. Each call copies its arguments and
// the current session token into a job on the calling thread. The worker runs the job against
// _service, and the completion it returns runs in Poll, where the success or error callback is
// called. Jobs carry a copy of the token, so the worker does not touch _sessionToken. No callback
// comes until Poll is called.
BackendError ToBackendError(const store::ServiceError& e) { return BackendError{e.code, e.message}; }

store::RecordService::Limits LimitsWith(std::shared_ptr<const store::RankingProof> rankingProof) {
    store::RecordService::Limits limits;
    limits.rankingProof = std::move(rankingProof);
    return limits;
}

}  // namespace

// The service is built on the member *_store, because the parameter has been moved from by then;
// this needs _store declared before _service.
EmbeddedBackend::EmbeddedBackend(std::unique_ptr<store::ObjectStore> store,
                                 std::shared_ptr<const store::RankingProof> rankingProof)
    : _store(std::move(store)), _service(*_store, LimitsWith(std::move(rankingProof))) {}

store::Result<std::unique_ptr<EmbeddedBackend>, std::string> EmbeddedBackend::Open(
    const std::string& sqlitePath, store::RecordClock clock, std::shared_ptr<const store::RankingProof> rankingProof) {
    // Readable by the player's account only, as the save is; files made before this rule are tightened.
    for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((sqlitePath + suffix).c_str(), 0600);
    // One worker thread: one reader connection is enough.
    auto opened = store::SqliteStore::Open(sqlitePath, 1, std::move(clock));
    if (!opened) return opened.Error().message;
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<EmbeddedBackend>(new EmbeddedBackend(std::move(opened.Value()), std::move(rankingProof)));
}

// Common path of Create, Fetch, Save and Call: call runs on the worker, the callbacks later in
// Poll. adoptSession lets the answer replace the session token.
void EmbeddedBackend::SubmitRecord(std::function<store::ServiceResult<nlohmann::json>()> call, RecordCallback success,
                                   ErrorCallback error, bool adoptSession) {
    _worker.Submit([this, call = std::move(call), success = std::move(success), error = std::move(error),
                    adoptSession]() -> BackendWorker::Completion {
        auto result = call();
        if (!result) {
            // The error is copied out because result dies with the job, before the completion
            // runs.
            return [error, e = ToBackendError(result.Error())] {
                if (error) error(e);
            };
        }
        return [this, success, adoptSession, value = std::move(result.Value())] {
            // Set before success runs, so a request started inside that callback already carries
            // the new token; requests submitted earlier keep the token they copied.
            if (adoptSession && value.contains("sessionToken"))
                _sessionToken = value["sessionToken"].get<std::string>();
            if (success) success(value);
        };
    });
}

void EmbeddedBackend::Create(const std::string& className, const nlohmann::json& fields, RecordCallback success,
                             ErrorCallback error) {
    // The one call that passes adoptSession true: a session token in any other answer leaves the
    // current session as it is.
    SubmitRecord([this, token = _sessionToken, className, fields] { return _service.Create(token, className, fields); },
                 std::move(success), std::move(error), true);
}

void EmbeddedBackend::Fetch(const std::string& className, const std::string& objectId, RecordCallback success,
                            ErrorCallback error) {
    // The session lets a maker see their own stage while moderation hides it.
    SubmitRecord(
        [this, token = _sessionToken, className, objectId] { return _service.Fetch(className, objectId, token); },
        std::move(success), std::move(error), false);
}

void EmbeddedBackend::Save(const std::string& className, const std::string& objectId, const nlohmann::json& changes,
                           RecordCallback success, ErrorCallback error) {
    SubmitRecord([this, token = _sessionToken, className, objectId,
                  changes] { return _service.Save(token, className, objectId, changes); },
                 std::move(success), std::move(error), false);
}

void EmbeddedBackend::Call(const std::string& function, const nlohmann::json& params, RecordCallback success,
                           ErrorCallback error) {
    SubmitRecord(
        [this, token = _sessionToken, function, params]() -> store::ServiceResult<nlohmann::json> {
            // makerClear is the one function served here. Any other name fails inside the job, so
            // its error too arrives in Poll and not during Call.
            if (function != "makerClear")
                return store::ServiceError{store::ServiceCode::OPERATION_FORBIDDEN, "no such function " + function};
            auto answer = _service.MakerClear(token, params);
            if (!answer) return answer;
            // Unwraps {"result": ...} so that callers get the bare result, as FunctionAnswer gives
            // them over HTTP.
            return answer.Value()["result"];
        },
        std::move(success), std::move(error), false);
}

void EmbeddedBackend::Find(const BackendQuery& query, QueryCallback success, ErrorCallback error) {
    store::FindRequest request;
    request.className = query.className;
    request.where = query.where;
    request.order = query.order;
    // An unset limit or skip leaves FindRequest's own default in place.
    if (query.limit) request.limit = *query.limit;
    if (query.skip) request.skip = *query.skip;
    request.count = query.count;
    request.sessionToken = _sessionToken;
    // Bypasses SubmitRecord because success takes a BackendQueryResult, not JSON. The job owns its
    // request, so the query need not outlive the call.
    _worker.Submit([this, request = std::move(request), success = std::move(success),
                    error = std::move(error)]() -> BackendWorker::Completion {
        auto result = _service.Find(request);
        if (!result) {
            return [error, e = ToBackendError(result.Error())] {
                if (error) error(e);
            };
        }
        BackendQueryResult out;
        for (auto& r : result.Value()["results"]) out.results.push_back(std::move(r));
        // Without a count in the answer, out.count keeps its initial value.
        if (result.Value().contains("count")) out.count = result.Value()["count"].get<int64_t>();
        return [success, out = std::move(out)] {
            if (success) success(out);
        };
    });
}

}  // namespace online
