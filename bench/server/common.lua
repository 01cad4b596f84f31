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

return M
