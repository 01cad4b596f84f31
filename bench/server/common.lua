-- Shared by the load scripts: credentials from the environment, never from the scripts.
local M = {}

M.headers = {
  ["X-Parse-Application-Id"] = os.getenv("VANTILE_APP_ID"),
  ["X-Parse-REST-API-Key"] = os.getenv("VANTILE_REST_KEY"),
  ["Content-Type"] = "application/json",
}
local token = os.getenv("BENCH_TOKEN")
if token and token ~= "" then M.headers["X-Parse-Session-Token"] = token end

function M.urlencode(s)
  return (s:gsub("[^%w%-_%.~]", function(c) return string.format("%%%02X", string.byte(c)) end))
end

function M.read_ids(path)
  local ids = {}
  for line in io.lines(path) do ids[#ids + 1] = line end
  return ids
end

-- The recommended list as the game asks for it.
M.recommended_path = "/parse/classes/EditStage?where=" .. M.urlencode('{"isDelete":false}') .. "&order=-recommend&limit=100"

M.try_body = '{"tryNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":1}}'
M.like_body = '{"likeNum":{"__op":"Increment","amount":1},"recommend":{"__op":"Increment","amount":5}}'

-- Fresh sessions, one per player: with BENCH_TOKENS each thread takes a disjoint share of the
-- file, from BENCH_TOKEN_OFFSET on (each workload gets sessions no earlier workload used);
-- without, every request uses BENCH_TOKEN. A script sets "setup = c.number_threads" and calls
-- c.open_sessions() in its init.
local threads = 0
function M.number_threads(thread)
  thread:set("tid", threads)
  threads = threads + 1
end

local tokens = nil
local next_token = 0
local stride = 1
function M.open_sessions()
  math.randomseed(os.time() + 7919 * (tid or 0))
  local file = os.getenv("BENCH_TOKENS")
  if file and file ~= "" then
    tokens = M.read_ids(file)
    stride = tonumber(os.getenv("WRK_THREADS") or "4")
    next_token = tonumber(os.getenv("BENCH_TOKEN_OFFSET") or "0") + (tid or 0)
  end
end

-- The headers of a request from the next fresh session.
function M.fresh_session_headers()
  if not tokens then return M.headers end
  local headers = {}
  for k, v in pairs(M.headers) do headers[k] = v end
  headers["X-Parse-Session-Token"] = tokens[(next_token % #tokens) + 1]
  next_token = next_token + stride
  return headers
end

-- A valid layout string of its own for each k (the server keeps only valid layouts): number
-- pieces 1 to 100 in cells 0 to 3 and 10 to 12 spell k in base 100; a 2 in cell 4 with a -1 above
-- it (cell 9), so one swipe down ("clearMoves":"D") clears the stage.
local B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
local function b64(i) return B64:sub(i + 1, i + 1) end
function M.layout(k)
  local bytes = {}
  for i = 1, 80 do bytes[i] = 0 end
  local function piece(cell, value)
    bytes[2 * cell + 1] = value
    bytes[2 * cell + 2] = 1
  end
  local digits = k
  for _, cell in ipairs({0, 1, 2, 3, 10, 11, 12}) do
    piece(cell, 1 + digits % 100)
    digits = math.floor(digits / 100)
  end
  piece(4, 2)
  piece(9, 0x81)
  local out = {}
  for i = 1, 80, 3 do
    local a, b, c = bytes[i], bytes[i + 1], bytes[i + 2]
    local v = a * 65536 + (b or 0) * 256 + (c or 0)
    out[#out + 1] = b64(math.floor(v / 262144) % 64) .. b64(math.floor(v / 4096) % 64) ..
      (b and b64(math.floor(v / 64) % 64) or "=") .. (c and b64(v % 64) or "=")
  end
  return table.concat(out)
end

-- The POST of a new stage owned by account, with the clear that proves it; k picks its layout.
function M.upload(account, code, stageName, editorName, k)
  local body = '{"account":"' .. account .. '","code":"' .. code .. '","stageName":"' .. stageName ..
    '","editorName":"' .. editorName .. '","stageData":"' .. M.layout(k) ..
    '","tryNum":0,"clearNum":0,"likeNum":0,"recommend":0,"isDelete":false,"clearMoves":"D","clearStep":1}'
  return wrk.format("POST", "/parse/classes/EditStage", M.headers, body)
end

return M
