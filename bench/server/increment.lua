-- One hot stage: every connection counts a try on the same stage (tryNum +1, recommend +1).
-- With BENCH_TOKENS each request comes from the next fresh session (a try counts once per
-- account on vantile-server); without, every request uses BENCH_TOKEN.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local path = "/parse/classes/EditStage/" .. os.getenv("BENCH_HOT")

setup = c.number_threads
init = c.open_sessions

request = function()
  return wrk.format("PUT", path, c.fresh_session_headers(), c.try_body)
end
