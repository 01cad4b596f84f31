-- One hot stage: every connection counts a try on the same stage (tryNum +1, recommend +1).
-- With BENCH_TOKENS each request comes from the next fresh session (a try counts once per
-- account on vantile-server); without, every request uses BENCH_TOKEN.
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local body = '{"tryNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":1}}'
local path = "/parse/classes/EditStage/" .. os.getenv("BENCH_HOT")

local threads = 0
function setup(thread)
  thread:set("tid", threads)
  threads = threads + 1
end

local tokens = nil
local next_token = 0
local stride = 1
function init(args)
  local file = os.getenv("BENCH_TOKENS")
  if file and file ~= "" then
    tokens = c.read_ids(file)
    -- Threads take disjoint shares of the sessions.
    stride = tonumber(os.getenv("WRK_THREADS") or "4")
    next_token = tid or 0
  end
end

request = function()
  local headers = c.headers
  if tokens then
    headers = {}
    for k, v in pairs(c.headers) do headers[k] = v end
    headers["X-Parse-Session-Token"] = tokens[(next_token % #tokens) + 1]
    next_token = next_token + stride
  end
  return wrk.format("PUT", path, headers, body)
end
