// Builds one player's game state in dependency order.
#include "flow/GameServices.h"

#include <utility>

// Wires one player's services together. Members are built in the header's declaration order, so
// save gets a callback into texts, which is built after it and must exist before the callback
// runs.
GameServices::GameServices(std::string dataFolder, std::optional<uint64_t> seed)
    : save(std::move(dataFolder), random, [this] { return static_cast<int32_t>(texts.GetDefaultCode()); }),
      texts(save),
      connection(save, random),
      worldStages(save, connection),
      vibration(save),
      play(save, worldStages),
      _context{save,   texts, help,  controllers, connection, worldStages, vibration,
               random, play,  hints, replay,      requests,   windows,     screens} {
    if (seed) random.Seed(*seed);
    connection.SetWorldStageCache(&worldStages);
}
