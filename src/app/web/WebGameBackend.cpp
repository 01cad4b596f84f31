// The browser's backend for the game session: fetch to the page's own server, with the keys the
// page was given (the environment of the page, as on the desktop).
#include <cstdlib>

#include "app/GameBackend.h"
#include "platform/web/FetchBackend.h"

std::unique_ptr<online::Backend> OpenGameBackend(const GameOptions& options) {
    online::FetchBackendConfig config;
    config.origin = options.backendUrl;
    const char* appId = std::getenv("VANTILE_APP_ID");
    const char* restKey = std::getenv("VANTILE_REST_KEY");
    config.appId = appId ? appId : "";
    config.restKey = restKey ? restKey : "";
    return std::make_unique<online::FetchBackend>(std::move(config));
}
