-- The game's traffic with its other writes: in every twelve requests nine recommended lists, a try
-- and then a like from the same fresh account on a stage drawn among every seeded stage on show, and an upload.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local ids = c.read_ids(os.getenv("BENCH_IDS"))
local account = os.getenv("BENCH_ACCOUNT")
setup = c.number_threads
local n = 0
local stage, headers
local tag
init = function()
  c.open_sessions()
  tag = math.random(1000000)  -- after the seed, so threads differ and no two uploads share a layout
end
request = function()
  n = n + 1
  local step = n % 12
  if step == 9 then
    stage = "/parse/classes/EditStage/" .. ids[math.random(#ids)]
    headers = c.fresh_session_headers()
    return wrk.format("PUT", stage, headers, c.try_body)
  elseif step == 10 then
    return wrk.format("PUT", stage, headers, c.like_body)
  elseif step == 11 then
    return c.upload(account, "BENCH1", "MIX " .. n, "BENCH", n + tag * 100000000)
  end
  return wrk.format("GET", c.recommended_path, c.headers)
end
