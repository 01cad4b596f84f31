-- The game's real traffic: nine recommended lists, then one try from a fresh account on a stage
-- drawn among every seeded stage on show (each try a write that changes what the next lists answer).
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local ids = c.read_ids(os.getenv("BENCH_IDS"))
setup = c.number_threads
init = c.open_sessions
local n = 0
request = function()
  n = n + 1
  if n % 10 ~= 0 then return wrk.format("GET", c.recommended_path, c.headers) end
  return wrk.format("PUT", "/parse/classes/EditStage/" .. ids[math.random(#ids)], c.fresh_session_headers(), c.try_body)
end
