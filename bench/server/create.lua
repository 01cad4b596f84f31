-- Uploads: a new EditStage per request, owned by the seeded account, each with a layout of its own
-- (the server keeps only valid layouts: number pieces in the first cells spell the request count).
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local account = os.getenv("BENCH_ACCOUNT")
local n = 0
local tag
setup = c.number_threads
init = function()
  c.open_sessions()
  tag = math.random(1000000)  -- after the seed, so threads differ
end
-- Cells 0 to 3 spell n, cells 10 to 12 this thread's tag, so no two requests share a layout.
request = function()
  n = n + 1
  return c.upload(account, "BENCH1", "NEW " .. n, "BENCH", n + tag * 100000000)
end
