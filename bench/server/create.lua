-- Uploads: a new EditStage per request, owned by the seeded account, each with a layout of its own
-- (the server keeps only valid layouts: number pieces in the first cells spell the request count).
package.path = os.getenv("BENCH_DIR") .. "/?.lua;" .. package.path
local c = require("common")
local account = os.getenv("BENCH_ACCOUNT")
local n = 0
local tag = math.random(1000000)
local B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
local function b64(i) return B64:sub(i + 1, i + 1) end
-- Cells 0 to 3: n in base 100, cells 10 to 12: this thread's tag, each a number piece 1 to 100;
-- a 2 in cell 4 with a -1 above it (cell 9), so one swipe down clears the stage, as the upload's
-- "clearMoves" proves.
local function layout(k)
  local bytes = {}
  for i = 1, 80 do bytes[i] = 0 end
  local function piece(cell, value)
    bytes[2 * cell + 1] = value
    bytes[2 * cell + 2] = 1
  end
  local digits = k
  for cell = 0, 3 do
    piece(cell, 1 + digits % 100)
    digits = math.floor(digits / 100)
  end
  digits = tag
  for cell = 10, 12 do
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
request = function()
  n = n + 1
  local body = '{"account":"' .. account .. '","code":"BENCH1","stageName":"NEW ' .. n ..
    '","editorName":"BENCH","stageData":"' .. layout(n) ..
    '","tryNum":0,"clearNum":0,"likeNum":0,"recommend":0,"isDelete":false,"clearMoves":"D","clearStep":1}'
  return wrk.format("POST", "/parse/classes/EditStage", c.headers, body)
end
