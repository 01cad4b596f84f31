-- A stage-name search as the game sends it: "^.*" and the escaped word, isDelete false, limit 100.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local words = {"MAZE 1", "ZERO 2", "BOLT", "GATE 19", "TRAP 7", "LOCK 12", "PLUS 3", "STEP 99"}
local paths = {}
for i, w in ipairs(words) do
  local where = '{"isDelete":false,"stageName":{"$regex":"^.*' .. w .. '"}}'
  paths[i] = "/parse/classes/EditStage?where=" .. c.urlencode(where) .. "&limit=100"
end
local n = 0
request = function()
  n = n + 1
  return wrk.format("GET", paths[(n % #paths) + 1], c.headers)
end
