"""Times conditions requests to skyglass-live (cache warm, upstream a local stub serving the
recorded METAR reply of the tests) and to skyglass-sample-service, alternating, on 127.0.0.1,
and reads both servers' memory from /proc. Prints the rows of BENCHMARKS.md."""

import http.server
import os
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RUNS = 301
PATH = b"/US/MA/Boston.html"


def stub_upstream():
    with open(os.path.join(ROOT, "tests/live/replies/metar_kbos.json"), "rb") as f:
        metar = f.read()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = metar if self.path.startswith("/api/data/metar") else b"[]"
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start(args, env):
    p = subprocess.Popen(args, stdout=subprocess.PIPE, env=env)
    port = int(p.stdout.readline())
    return p, port


def get(port):
    """One whole HTTP/1.0 exchange, connect to close; returns (seconds, status line)."""
    t0 = time.perf_counter()
    with socket.create_connection(("127.0.0.1", port)) as s:
        s.sendall(b"GET " + PATH + b" HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n")
        chunks = []
        while True:
            b = s.recv(65536)
            if not b:
                break
            chunks.append(b)
    return time.perf_counter() - t0, b"".join(chunks).split(b"\r\n", 1)[0]


def kib(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def main():
    build = sys.argv[1]
    upstream = stub_upstream()
    tmp = tempfile.mkdtemp()
    ini = os.path.join(tmp, "upstream.ini")
    with open(ini, "w") as f:
        f.write(f"[Upstream]\nall=http://127.0.0.1:{upstream.server_port}\n")
    env = dict(os.environ, SKYGLASS_NOW="2026-03-14T10:30:00", TZ="America/New_York",
               XDG_CONFIG_HOME=tmp)
    live, live_port = start([os.path.join(build, "src/live/skyglass-live"), "--port", "0",
                             "--upstream", ini], env)
    sample, sample_port = start([os.path.join(build, "tools/sample-service/skyglass-sample-service"),
                                 "--port", "0"], env)
    try:
        for port in (live_port, sample_port):  # warm: the bridge's cache, both servers' tables
            _, status = get(port)
            if b" 200 " not in status + b" ":
                raise SystemExit(f"{port}: {status!r}")
        times = {live_port: [], sample_port: []}
        for _ in range(RUNS):
            for port in (live_port, sample_port):
                times[port].append(get(port)[0])
        bridge = statistics.median(times[live_port]) * 1000
        ref = statistics.median(times[sample_port]) * 1000
        ratio = bridge / ref
        print(f"Conditions request through skyglass-live, cache warm, connect to close (median of {RUNS})"
              f"\t{bridge:.3f} ms\tthe same request to the sample service\t{ref:.3f} ms"
              f"\t{ratio:.2f}x\t<= 1.5x\t{'yes' if ratio <= 1.5 else 'no'}")
        live_rss, sample_rss = kib(live.pid, "VmRSS"), kib(sample.pid, "VmRSS")
        live_hwm, sample_hwm = kib(live.pid, "VmHWM"), kib(sample.pid, "VmHWM")
        print(f"skyglass-live memory after {2 * RUNS + 1} requests (resident)\t{live_rss} KiB"
              f"\tthe sample service after the same\t{sample_rss} KiB"
              f"\t{live_rss / sample_rss:.2f}x\t(context)\t-")
        print(f"skyglass-live peak memory (VmHWM)\t{live_hwm} KiB\tthe sample service\t{sample_hwm} KiB"
              f"\t{live_hwm / sample_hwm:.2f}x\t(context)\t-")
    finally:
        for p in (live, sample):
            p.terminate()
            p.wait()
        upstream.shutdown()


if __name__ == "__main__":
    main()
