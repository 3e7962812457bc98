#!/usr/bin/env python3
"""A soak of the loopback game server program on 127.0.0.1, bounded in count and time.

A few hundred connections at once: good sessions (log in, use an item, ask the time), garbage,
slow readers, peers that never read and half-closes. Afterwards the server's memory is back
near its start, every good session was answered in time, and the save is whole and holds
every good session's change (each used one item for 1000 silver).

    soak.py PROGRAM [--good N] [--each N] [--no-memory-check]

The memory check is left out for a sanitizer build, whose quarantine keeps freed memory.
"""

import argparse
import json
import os
import random
import selectors
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time

ITEMS = 100000
START_GOLD = 12000
ANSWER_LIMIT = 5.0  # seconds a good session may take, from connect to its last answer
MEMORY_SLACK = 16 * 1024 * 1024


def frame(name, sequence, body=b""):
    name = name.encode()
    return struct.pack(">IB", 1 + len(name) + 4 + len(body), len(name)) + name + struct.pack(">I", sequence) + body


def varint(value):
    out = b""
    while True:
        byte = value & 0x7F
        value >>= 7
        if value:
            out += bytes([byte | 0x80])
        else:
            return out + bytes([byte])


def text_field(number, text):
    data = text.encode()
    return varint(number << 3 | 2) + varint(len(data)) + data


def int_field(number, value):
    return varint(number << 3) + varint(value)


def names_in(buffer):
    """The frame names whole in the buffer, and what is left."""
    names = []
    while len(buffer) >= 4:
        (length,) = struct.unpack(">I", buffer[:4])
        if len(buffer) < 4 + length:
            break
        size = buffer[4]
        names.append(buffer[5:5 + size].decode())
        buffer = buffer[4 + length:]
    return names, buffer


def rss(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


class Peer:
    def __init__(self, kind, index, port):
        self.kind = kind
        self.index = index
        self.sock = socket.socket()
        if kind == "silent":
            self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.sock.setblocking(False)
        self.sock.connect_ex(("127.0.0.1", port))
        self.started = time.monotonic()
        self.buffer = b""
        self.names = []
        self.out = b""
        self.finished = None
        self.closed = False
        self.next_read = 0.0

    def plan(self, rng):
        login = frame("loginRequest", 1, text_field(1, f"soak{self.index}"))
        if self.kind == "good":
            self.out = login + frame("msgUseItem", 2, int_field(1, 1)) + frame("heartbeat", 3, int_field(1, 1))
        elif self.kind == "garbage":
            self.out = bytes(rng.getrandbits(8) for _ in range(rng.randint(1, 400)))
        elif self.kind == "slow":
            self.out = login + b"".join(frame("rankRequest", 2 + n, int_field(2, 1)) for n in range(20))
        elif self.kind == "silent":
            self.out = login + b"".join(frame("rankRequest", 2 + n, int_field(2, 1)) for n in range(2000))
        elif self.kind == "halfclose":
            self.out = login

    def done(self):
        return self.closed or self.finished is not None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--good", type=int, default=120)
    parser.add_argument("--each", type=int, default=45, help="peers of each bad kind")
    parser.add_argument("--no-memory-check", action="store_true")
    args = parser.parse_args()
    rng = random.Random(29)
    folder = tempfile.mkdtemp(prefix="soak-")
    save_path = os.path.join(folder, "save.json")
    with open(save_path, "w") as out:
        json.dump({"playerinfo": {"playerid": 10001, "name": "soak", "role": 1, "gold": START_GOLD},
                   "heroes": [{"id": 1, "type": 50000, "postion": 5, "level": 12}],
                   "items": [{"id": 1, "type": 5001, "count": ITEMS}], "prolog": False}, out)
    probe = socket.socket()
    probe.bind(("127.0.0.1", 0))
    port = probe.getsockname()[1]
    probe.close()
    server = subprocess.Popen([args.program, "--port", str(port), "--save", save_path],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = []
    try:
        for _ in range(200):
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.05)
        time.sleep(0.3)
        baseline = rss(server.pid)

        kinds = ["good"] * args.good + [k for k in ("garbage", "slow", "silent", "halfclose") for _ in range(args.each)]
        rng.shuffle(kinds)
        selector = selectors.DefaultSelector()
        peers = []
        for index, kind in enumerate(kinds):
            peer = Peer(kind, index, port)
            peer.plan(rng)
            peers.append(peer)
            selector.register(peer.sock, selectors.EVENT_READ | selectors.EVENT_WRITE, peer)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline and not all(p.done() for p in peers if p.kind in ("good", "halfclose")):
            now = time.monotonic()
            for key, events in selector.select(timeout=0.02):
                peer = key.data
                if peer.closed:
                    continue
                if events & selectors.EVENT_WRITE and peer.out:
                    try:
                        sent = peer.sock.send(peer.out)
                        peer.out = peer.out[sent:]
                    except (BlockingIOError, InterruptedError):
                        pass
                    except OSError:
                        peer.closed = True
                    if not peer.out and peer.kind == "halfclose":
                        peer.sock.shutdown(socket.SHUT_WR)
                if events & selectors.EVENT_READ and not peer.closed:
                    if peer.kind == "silent" or (peer.kind == "slow" and now < peer.next_read):
                        continue
                    try:
                        data = peer.sock.recv(64 if peer.kind == "slow" else 65536)
                    except (BlockingIOError, InterruptedError):
                        data = None
                    except OSError:
                        data = b""
                    if data == b"":
                        peer.closed = True
                    elif data:
                        peer.next_read = now + 0.02
                        names, peer.buffer = names_in(peer.buffer + data)
                        peer.names += names
                        if peer.kind == "good" and "heartbeat" in peer.names and peer.finished is None:
                            peer.finished = now
                            peer.sock.close()
                            peer.closed = True
                events_wanted = selectors.EVENT_READ | (selectors.EVENT_WRITE if peer.out else 0)
                if peer.closed:
                    selector.unregister(peer.sock)
                else:
                    selector.modify(peer.sock, events_wanted, peer)
        for peer in peers:
            if peer.kind == "good":
                if peer.finished is None:
                    failures.append(f"good session {peer.index} was not answered (got {peer.names})")
                elif peer.finished - peer.started > ANSWER_LIMIT:
                    failures.append(f"good session {peer.index} took {peer.finished - peer.started:.2f} s")
                elif "msgUseItemResponse" not in peer.names:
                    failures.append(f"good session {peer.index} got no msgUseItemResponse: {peer.names}")
            if peer.kind == "halfclose" and "loadPlayerinfofinished" not in peer.names:
                failures.append(f"half-closed session {peer.index} lost its answers: {peer.names}")
        held = rss(server.pid)
        for peer in peers:
            if not peer.closed:
                try:
                    selector.unregister(peer.sock)
                except (KeyError, ValueError):
                    pass
                peer.sock.close()
        time.sleep(1.0)
        after = rss(server.pid)
        print(f"memory: {baseline // 1024} KiB at start, {held // 1024} KiB with {len(peers)} peers, "
              f"{after // 1024} KiB after")
        if not args.no_memory_check and after > baseline + MEMORY_SLACK:
            failures.append(f"memory {after // 1024} KiB after, {baseline // 1024} KiB at start")
        server.send_signal(signal.SIGTERM)
        if server.wait(timeout=10) != 0:
            failures.append(f"the server exited with {server.returncode}")
        with open(save_path) as saved:
            save = json.load(saved)
        good = args.good
        items = next(item["count"] for item in save["items"] if item["id"] == 1)
        if items != ITEMS - good or save["playerinfo"]["gold"] != START_GOLD + 1000 * good:
            failures.append(f"the save holds {ITEMS - items} uses and {save['playerinfo']['gold'] - START_GOLD} "
                            f"silver; {good} good sessions used one item each")
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("soak: " + failure)
    print("soak: " + ("passed" if not failures else f"{len(failures)} failures"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
