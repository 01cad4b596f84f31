-- One hot counter: every connection likes the same stage (likeNum +1, recommend +5).
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local body = '{"likeNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":5}}'
local path = "/parse/classes/EditStage/" .. os.getenv("BENCH_HOT")
request = function()
  return wrk.format("PUT", path, c.headers, body)
end
