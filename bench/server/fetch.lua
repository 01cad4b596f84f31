-- GET one EditStage by id, drawn at random among every seeded stage on show.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local ids = c.read_ids(os.getenv("BENCH_IDS"))
setup = c.number_threads
init = c.open_sessions
request = function()
  return wrk.format("GET", "/parse/classes/EditStage/" .. ids[math.random(#ids)], c.headers)
end
