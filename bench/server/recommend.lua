-- The recommended list: isDelete false, ordered by -recommend, limit 100.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local path = "/parse/classes/EditStage?where=" .. c.urlencode('{"isDelete":false}') .. "&order=-recommend&limit=100"
request = function()
  return wrk.format("GET", path, c.headers)
end
