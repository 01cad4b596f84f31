// The backend a game session talks to. Defined once per program: app/GameBackend.cpp on the
// desktop (embedded in the data folder, or HTTP), app/web/WebGameBackend.cpp for the browser (fetch).
#pragma once

#include <memory>

#include "app/GameSession.h"
#include "online/backend/Backend.h"
#include "store/RankingProof.h"

// Null (with the reason logged) when no backend can be opened; online features then fail.
std::unique_ptr<online::Backend> OpenGameBackend(const GameOptions& options);

// The replay check of leaderboard totals over the game's own stage list, for an embedded backend;
// null (logged) when the list cannot be read.
std::shared_ptr<const store::RankingProof> EmbeddedRankingProof();
