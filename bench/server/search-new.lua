-- A stage-name search with new text on every request, as players type: "^.*" and three to six
-- letters or digits, isDelete false, limit 100. No two requests ask the same, so no answer cache helps.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
setup = c.number_threads
init = c.open_sessions
request = function()
  local word = {}
  for i = 1, math.random(3, 6) do
    local k = math.random(#letters)
    word[i] = letters:sub(k, k)
  end
  local where = '{"isDelete":false,"stageName":{"$regex":"^.*' .. table.concat(word) .. '"}}'
  return wrk.format("GET", "/parse/classes/EditStage?where=" .. c.urlencode(where) .. "&limit=100", c.headers)
end
