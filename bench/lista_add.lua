-- wrk: POSTs the bodies of the file BODIES (one JSON a line) to /api/tulos,
-- each thread its own share, and counts the answers by status.
local bodies_file = os.getenv("BODIES")
local threads = {}

function setup(thread)
  thread:set("id", #threads)
  table.insert(threads, thread)
end

function init(args)
  local all = {}
  for line in io.lines(bodies_file) do table.insert(all, line) end
  share = {}
  local count = tonumber(os.getenv("THREADS"))
  for k = id + 1, #all, count do table.insert(share, all[k]) end
  at = 0
  created, doubled, other = 0, 0, 0
  wrk.method = "POST"
  wrk.path = "/api/tulos"
  wrk.headers["Content-Type"] = "application/json"
end

function request()
  at = at + 1
  if at > #share then at = 1 end
  return wrk.format(nil, nil, nil, share[at])
end

function response(status, headers, body)
  if status == 201 then created = created + 1
  elseif status == 409 then doubled = doubled + 1
  else other = other + 1 end
end

function done(summary, latency, requests)
  local c, d, o = 0, 0, 0
  for _, t in ipairs(threads) do
    c = c + t:get("created"); d = d + t:get("doubled"); o = o + t:get("other")
  end
  io.write(string.format("answers: 201 %d, 409 %d, other %d\n", c, d, o))
end
