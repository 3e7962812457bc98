#!/usr/bin/env python3
"""The loopback game server's figures (docs/performance.md): idle CPU with no client and with N
idle connections, memory per idle connection, and requests answered per second by its one
thread to one client that pipelines 200,000 requests ("heartbeat" asking the time).

    measure.py PROGRAM [N]
"""
import os, resource, signal, socket, struct, subprocess, sys, time, json, tempfile
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/tools/gameServer"))
import soak
prog = sys.argv[1]
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 8192), hard))
folder = tempfile.mkdtemp()
save = os.path.join(folder, "save.json")
json.dump({"playerinfo": {"playerid": 1, "name": "m", "role": 1}, "heroes": [], "items": [], "prolog": False}, open(save, "w"))
p = socket.socket(); p.bind(("127.0.0.1", 0)); port = p.getsockname()[1]; p.close()
srv = subprocess.Popen([prog, "--port", str(port), "--save", save], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
for _ in range(200):
    try:
        socket.create_connection(("127.0.0.1", port)).close(); break
    except OSError: time.sleep(0.05)
time.sleep(0.5)
def cpu():
    f = open(f"/proc/{srv.pid}/stat").read().split(")")[1].split()
    return (int(f[11]) + int(f[12])) / os.sysconf("SC_CLK_TCK")
c0 = cpu(); time.sleep(10); idle_none = (cpu() - c0) / 10
base = soak.rss(srv.pid)
conns = []
N = int(sys.argv[2]) if len(sys.argv) > 2 else 3000
for i in range(N):
    s = socket.create_connection(("127.0.0.1", port)); conns.append(s)
time.sleep(1)
held = soak.rss(srv.pid)
c0 = cpu(); time.sleep(10); idle_many = (cpu() - c0) / 10
# drain heartbeats so they do not pile up
for s in conns: s.close()
time.sleep(0.5)
# throughput: one pipelining client
s = socket.create_connection(("127.0.0.1", port)); s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
s.sendall(soak.frame("loginRequest", 1, b""))
COUNT = 200000
ask = soak.int_field(1, 1)
buf = b"".join(soak.frame("heartbeat", n, ask) for n in range(2, 2 + COUNT))
import threading
def writer(): s.sendall(buf)
t0 = time.monotonic(); c0 = cpu()
threading.Thread(target=writer).start()
got = 0; rest = b""
while got < COUNT:
    data = s.recv(1 << 20)
    names, rest = soak.names_in(rest + data)
    got += names.count("heartbeat")
t1 = time.monotonic(); c1 = cpu()
print(f"idle cpu none {idle_none*100:.2f}%  {N} idle conns: {idle_many*100:.2f}%  rss base {base//1024} KiB held {held//1024} KiB per conn {(held-base)/N:.0f} B")
print(f"{COUNT} requests in {t1-t0:.2f} s: {COUNT/(t1-t0):.0f}/s wall; server cpu {c1-c0:.2f} s: {COUNT/(c1-c0):.0f}/s per cpu second")
srv.send_signal(signal.SIGTERM); srv.wait()
import shutil; shutil.rmtree(folder, ignore_errors=True)
