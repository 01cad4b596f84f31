// The desktop's backends: embedded on SQLite in the data folder, or a vantile-server over HTTP.
#include "app/GameBackend.h"

#include <cstdlib>

#include "base/Log.h"
#include "core/BuiltinStages.h"
#include "engine/Resources.h"
#include "online/backend/EmbeddedBackend.h"
#include "online/backend/HttpBackend.h"
#include "save/DataFolder.h"

namespace {
constexpr const char* EMBEDDED_BACKEND_FILE = "online.sqlite";
}  // namespace

// Answers null, after logging, when the stage list gives no proof; OpenGameBackend passes that on
// and still opens the store.
std::shared_ptr<const store::RankingProof> EmbeddedRankingProof() {
    const auto text = engine::Resources::LoadText(BuiltinStages::RESOURCE_NAME);
    auto proof = store::RankingProof::FromStageList(text ? *text : std::string());
    if (!proof) {
        base::Log::Error("online: the embedded backend takes no leaderboard totals: " + proof.Error());
        return nullptr;
    }
    return proof.Value();
}

// An empty backendUrl selects the embedded store, the one branch that can answer null.
std::unique_ptr<online::Backend> OpenGameBackend(const GameOptions& options) {
    if (options.backendUrl.empty()) {
        const std::string folder = options.dataFolder.empty() ? DataFolder::Resolve() : options.dataFolder;
        const std::string problem = DataFolder::Ensure(folder);
        // embeddedStore replaces the whole path, not just the file name; without it, a folder
        // "/data" gives "/data/online.sqlite".
        const std::string file =
            options.embeddedStore.empty() ? folder + "/" + EMBEDDED_BACKEND_FILE : options.embeddedStore;
        auto opened = online::EmbeddedBackend::Open(file, store::WallClock(), EmbeddedRankingProof());
        if (!problem.empty() || !opened) {
            // A folder problem is reported ahead of the open error. Without one, this branch is
            // reached only when Open failed, so Error() has something to tell.
            base::Log::Error("online: the embedded backend cannot open: " +
                             (problem.empty() ? opened.Error() : problem));
            return nullptr;
        }
        return std::move(opened.Value());
    }
    online::HttpBackendConfig config;
    config.url = options.backendUrl;
    const char* appId = std::getenv("VANTILE_APP_ID");
    const char* restKey = std::getenv("VANTILE_REST_KEY");
    // getenv answers null for an unset variable, and a std::string must not be built from null.
    config.appId = appId ? appId : "";
    config.restKey = restKey ? restKey : "";
    return std::make_unique<online::HttpBackend>(std::move(config));
}
