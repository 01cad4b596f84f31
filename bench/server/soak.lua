-- The soak test's mixed load: what players do, in proportion. Per 100 requests: 40 fetches,
-- 20 recommended lists, 15 name searches, 15 likes or take-backs and 5 tries on random stages,
-- 5 uploads. Likes and tries come from one account, so repeats answer unchanged (still writes).
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local ids = c.read_ids(os.getenv("BENCH_IDS"))
local account = os.getenv("BENCH_ACCOUNT")
local words = {"MAZE 1", "ZERO 2", "BOLT", "GATE 19", "TRAP 7", "LOCK 12", "PLUS 3", "STEP 99"}
local recommend = "/parse/classes/EditStage?where=" .. c.urlencode('{"isDelete":false}') .. "&order=-recommend&limit=100"
local searches = {}
for i, w in ipairs(words) do
  searches[i] = "/parse/classes/EditStage?where=" ..
    c.urlencode('{"isDelete":false,"stageName":{"$regex":"^.*' .. w .. '"}}') .. "&limit=100"
end
local like = '{"likeNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":5}}'
local unlike = '{"likeNum":{"__op":"Increment","amount":-1},"recommend":{"__op":"Increment","amount":-5}}'
local try = '{"tryNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":1}}'
local tag = math.random(1000000)
local n = 0
math.randomseed(os.time() + tag)
request = function()
  n = n + 1
  local r = math.random(100)
  local id = ids[math.random(#ids)]
  if r <= 40 then return wrk.format("GET", "/parse/classes/EditStage/" .. id, c.headers) end
  if r <= 60 then return wrk.format("GET", recommend, c.headers) end
  if r <= 75 then return wrk.format("GET", searches[math.random(#searches)], c.headers) end
  if r <= 90 then
    return wrk.format("PUT", "/parse/classes/EditStage/" .. id, c.headers, (r % 2 == 0) and like or unlike)
  end
  if r <= 95 then return wrk.format("PUT", "/parse/classes/EditStage/" .. id, c.headers, try) end
  return c.upload(account, "SOAK01", "SOAK " .. n, "SOAK", n + tag * 100000000)
end
