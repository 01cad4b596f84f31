-- The recommended list: isDelete false, ordered by -recommend, limit 100, the same query every time.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
request = function()
  return wrk.format("GET", c.recommended_path, c.headers)
end
