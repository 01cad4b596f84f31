// The backend on this device: the record service and its access rules over an SQLite file.
#pragma once

#include <memory>
#include <string>

#include "online/backend/Backend.h"
#include "online/backend/BackendWorker.h"
#include "store/ObjectStore.h"
#include "store/RecordIds.h"
#include "store/RecordService.h"

namespace online {

class EmbeddedBackend final : public Backend {
public:
    // Opens or creates the database file; the error text says why it could not. Leaderboard totals
    // are replayed on rankingProof's stages, as the server does; without it none is taken.
    static store::Result<std::unique_ptr<EmbeddedBackend>, std::string> Open(
        const std::string& sqlitePath, store::RecordClock clock = store::WallClock(),
        std::shared_ptr<const store::RankingProof> rankingProof = nullptr);

    void Create(const std::string& className, const nlohmann::json& fields, RecordCallback success,
                ErrorCallback error) override;
    void Fetch(const std::string& className, const std::string& objectId, RecordCallback success,
               ErrorCallback error) override;
    void Save(const std::string& className, const std::string& objectId, const nlohmann::json& changes,
              RecordCallback success, ErrorCallback error) override;
    void Find(const BackendQuery& query, QueryCallback success, ErrorCallback error) override;
    void Call(const std::string& function, const nlohmann::json& params, RecordCallback success,
              ErrorCallback error) override;
    void Poll() override { _worker.Poll(); }
    bool WaitIdle(std::chrono::milliseconds timeout) override { return _worker.WaitIdle(timeout); }
    void SetSessionToken(const std::string& token) override { _sessionToken = token; }
    const std::string& SessionToken() const override { return _sessionToken; }

private:
    EmbeddedBackend(std::unique_ptr<store::ObjectStore> store, std::shared_ptr<const store::RankingProof> rankingProof);
    void SubmitRecord(std::function<store::ServiceResult<nlohmann::json>()> call, RecordCallback success,
                      ErrorCallback error, bool adoptSession);

    std::unique_ptr<store::ObjectStore> _store;
    store::RecordService _service;
    std::string _sessionToken;
    BackendWorker _worker;  // last: it stops before what its jobs use
};

}  // namespace online
