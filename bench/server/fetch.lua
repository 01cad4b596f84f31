-- GET one EditStage by id, picked at random among 1000 seeded ids.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local ids = c.read_ids(os.getenv("BENCH_IDS"))
math.randomseed(os.time())
request = function()
  return wrk.format("GET", "/parse/classes/EditStage/" .. ids[math.random(#ids)], c.headers)
end
