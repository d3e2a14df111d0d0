#!/usr/bin/env python3
"""The hostile load on the results list, from processes of its own (loopback only).

  lista_hostile.py fill URL BODIES            POST each line of BODIES to /api/tulos
  lista_hostile.py hold PORT IDLE TRICKLE SECONDS
      keeps IDLE kept-alive connections (each asked one small page, then
      silent) and TRICKLE connections sending a request a byte every 2 s,
      opening a new one for each the service closes; stops after SECONDS
  lista_hostile.py probe URL COUNT RATE      COUNT GETs at RATE a second, each on a
      new connection; prints the answers' times and statuses
"""
import asyncio
import http.client
import json
import socket
import statistics
import sys
import time
import urllib.parse


def fill(url, bodies):
    u = urllib.parse.urlparse(url)
    conn = http.client.HTTPConnection(u.hostname, u.port)
    created = 0
    with open(bodies) as f:
        for line in f:
            conn.request("POST", "/api/tulos", line.strip(), {"Content-Type": "application/json"})
            res = conn.getresponse()
            res.read()
            created += res.status == 201
    print(f"filled: {created} results added")


async def hold(port, idle, trickle, seconds):
    stats = {"idle_open": 0, "trickle_open": 0, "reopened": 0, "408": 0, "failed": 0}
    end = time.monotonic() + seconds

    async def idle_one(k):
        await asyncio.sleep(k * 0.0005)  # opened over a few seconds, not all at once
        while time.monotonic() < end:
            try:
                reader, writer = await asyncio.open_connection("127.0.0.1", port)
            except OSError:
                stats["failed"] += 1
                await asyncio.sleep(1)
                continue
            counted = False
            try:
                writer.write(b"GET /maat HTTP/1.1\r\nHost: x\r\n\r\n")
                head = await reader.readuntil(b"\r\n\r\n")
                length = int(head.split(b"Content-Length: ")[1].split(b"\r\n")[0])
                await reader.readexactly(length)
                stats["idle_open"] += 1
                counted = True
                # Silent until the service closes it or the time is up.
                await asyncio.wait_for(reader.read(1), max(0.1, end - time.monotonic()))
            except (OSError, asyncio.IncompleteReadError, asyncio.TimeoutError, IndexError):
                pass
            if counted:
                stats["idle_open"] -= 1
            writer.close()
            stats["reopened"] += 1

    async def trickle_one(k):
        await asyncio.sleep(k * 0.002)
        request = b"GET / HTTP/1.1\r\nHost: x\r\nX-Slow: " + b"a" * 1000
        while time.monotonic() < end:
            try:
                reader, writer = await asyncio.open_connection("127.0.0.1", port)
            except OSError:
                stats["failed"] += 1
                await asyncio.sleep(1)
                continue
            stats["trickle_open"] += 1
            try:
                for byte in request:
                    if time.monotonic() >= end:
                        break
                    writer.write(bytes([byte]))
                    await writer.drain()
                    try:
                        answer = await asyncio.wait_for(reader.read(64), 2.0)
                    except asyncio.TimeoutError:
                        continue
                    if answer.startswith(b"HTTP/1.1 408"):
                        stats["408"] += 1
                    break
            except OSError:
                pass
            stats["trickle_open"] -= 1
            writer.close()

    async def report():
        while time.monotonic() < end:
            await asyncio.sleep(10)
            print("hold:", json.dumps(stats), flush=True)

    tasks = [idle_one(k) for k in range(idle)] + [trickle_one(k) for k in range(trickle)]
    await asyncio.gather(report(), *tasks)
    print("hold:", json.dumps(stats), flush=True)


def probe(url, count, rate):
    u = urllib.parse.urlparse(url)
    times, statuses = [], {}
    start = time.monotonic()
    for k in range(count):
        wait = start + k / rate - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        t = time.monotonic()
        try:
            conn = http.client.HTTPConnection(u.hostname, u.port, timeout=10)
            conn.request("GET", u.path or "/")
            res = conn.getresponse()
            res.read()
            status = res.status
            conn.close()
        except OSError as e:
            status = type(e).__name__
        times.append((time.monotonic() - t) * 1000)
        statuses[status] = statuses.get(status, 0) + 1
    times.sort()
    p = lambda q: times[min(len(times) - 1, int(q * len(times)))]
    print(f"probe: {count} GETs at {rate}/s: median {statistics.median(times):.1f} ms, "
          f"p99 {p(0.99):.1f} ms, max {times[-1]:.1f} ms; answers {statuses}")


def main():
    mode = sys.argv[1]
    if mode == "fill":
        fill(sys.argv[2], sys.argv[3])
    elif mode == "hold":
        asyncio.run(hold(int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])))
    elif mode == "probe":
        probe(sys.argv[2], int(sys.argv[3]), float(sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
