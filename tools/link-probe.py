#!/usr/bin/env python3
"""A plain link client that speaks only the wire format, to check a running link host.

It connects to HOST:PORT, sends "Ping" (UTF-16LE, no terminator) every 25 ms, decodes what the
host sends as UTF-16LE, splits it at U+2588 and prints one line per envelope: the envelope's
Type and, for "DataGameObject", the record inside. It stops after COUNT envelopes or SECONDS.

    tools/link-probe.py [--host 127.0.0.1] [--port 2048] [--count 10] [--seconds 10]

Exit code 0 when COUNT envelopes arrived and all of them parsed, 1 otherwise.
"""
import argparse
import codecs
import json
import socket
import sys
import time

END = "\u2588"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--host", default="127.0.0.1")
    ap.add_argument("--port", type=int, default=2048)
    ap.add_argument("--count", type=int, default=10)
    ap.add_argument("--seconds", type=float, default=10.0)
    args = ap.parse_args()

    sock = socket.create_connection((args.host, args.port), timeout=args.seconds)
    sock.settimeout(0.025)
    decoder = codecs.getincrementaldecoder("utf-16-le")(errors="replace")
    ping = "Ping".encode("utf-16-le")
    text, got, bad = "", 0, 0
    deadline = time.monotonic() + args.seconds
    next_ping = 0.0
    while got < args.count and time.monotonic() < deadline:
        now = time.monotonic()
        if now >= next_ping:
            sock.sendall(ping)
            next_ping = now + 0.025
        try:
            data = sock.recv(65536)
        except socket.timeout:
            continue
        if not data:
            print("host closed the connection", file=sys.stderr)
            break
        text += decoder.decode(data)
        *parts, text = text.split(END)
        for part in parts:
            if not part:
                continue
            try:
                envelope = json.loads(part)
                kind = envelope["Type"]
                if kind == "DataGameObject":
                    d = json.loads(envelope["DataJson"])
                    p = d["position"]
                    print(f'{kind} #{d["Indificator"]} {d["PrefabName"]} active={d["Active"]} '
                          f'position=({p["x"]}, {p["y"]}, {p["z"]})')
                else:
                    print(kind)
            except (ValueError, KeyError, TypeError) as e:
                bad += 1
                print(f"unreadable envelope ({e}): {part[:80]}", file=sys.stderr)
            got += 1
            if got >= args.count:
                break
    sock.close()
    print(f"{got} envelopes, {bad} unreadable", file=sys.stderr)
    return 0 if got >= args.count and bad == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
