#!/usr/bin/env python3
"""An idle crowd for the direct TCP link: opens N connections to a link host that never send or
read, holds them, and prints the host's resident memory (from /proc) as it goes.

    build/bin/grimhold --headless --link-host --link-port 20480 --steps 3000 &
    python3 tools/link-crowd.py --port 20480 --peers 5000 --seconds 40 --pid $!
"""
import argparse
import resource
import socket
import time


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=2048)
    p.add_argument("--peers", type=int, default=5000)
    p.add_argument("--seconds", type=float, default=40)
    p.add_argument("--pid", type=int, required=True)
    a = p.parse_args()
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(soft, a.peers + 64)), hard))
    peers, refused = [], 0
    for _ in range(a.peers):
        try:
            s = socket.create_connection((a.host, a.port), timeout=5)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            peers.append(s)
        except OSError:
            refused += 1
    print(f"connected {len(peers)}, refused at connect {refused}", flush=True)
    peak, end = 0.0, time.time() + a.seconds
    while time.time() < end:
        try:
            now = rss_mb(a.pid)
        except OSError:
            print("the host is gone", flush=True)
            return 1
        peak = max(peak, now)
        time.sleep(1)
    print(f"host RSS now {rss_mb(a.pid):.1f} MB, peak {peak:.1f} MB over {a.seconds:.0f} s", flush=True)
    for s in peers:
        s.close()
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
