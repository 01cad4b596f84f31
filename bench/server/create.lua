-- Uploads: a new EditStage per request, owned by the seeded account, each with a layout of its own
-- (common.lua's layout of the request count and this thread's tag).
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local account = os.getenv("BENCH_ACCOUNT")
local n = 0
local tag = math.random(1000000)
request = function()
  n = n + 1
  local body = '{"account":"' .. account .. '","code":"BENCH1","stageName":"NEW ' .. n ..
    '","editorName":"BENCH","stageData":"' .. c.layout(n + tag * 100000000) ..
    '","tryNum":0,"clearNum":0,"likeNum":0,"recommend":0,"isDelete":false}'
  return wrk.format("POST", "/parse/classes/EditStage", c.headers, body)
end
