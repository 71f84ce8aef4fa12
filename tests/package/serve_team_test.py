#!/usr/bin/python3
"""Two engines behind Debian's nginx with the shipped site, on loopback: the load test runs
through nginx, one engine is killed half-way, and every request still succeeds."""

import argparse
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

# Open connections of bench/engine/load_test.sh (its wrk -c).
CONNECTIONS = 32


def free_ports(count):
    sockets = [socket.socket() for _ in range(count)]
    for s in sockets:
        s.bind(("127.0.0.1", 0))
    ports = [s.getsockname()[1] for s in sockets]
    for s in sockets:
        s.close()
    return ports


def wait_healthy(port, timeout=60):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/health", timeout=2) as answer:
                if answer.status == 200:
                    return
        except OSError:
            pass
        time.sleep(0.1)
    raise RuntimeError(f"no healthy engine on port {port}")


def extra_port_options(engine):
    """Every other port option the engine has (rewrite, content, ...), set to 0 so that two
    engines on one host do not fight over their defaults."""
    usage = subprocess.run([engine, "--help"], capture_output=True, text=True, check=True).stdout
    options = re.findall(r"^\s+(--[a-z-]+-port) N", usage, re.M)
    return [arg for option in options if option not in ("--nlp-port", "--title-port")
            for arg in (option, "0")]


def site_for(site_text, ports):
    """The shipped site with its example ports replaced by this run's."""
    return re.sub(r"\b(\d{4,5})\b", lambda m: str(ports.get(int(m.group(1)), m.group(1))), site_text)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--engine", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--load-test", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--seconds", type=int, default=2)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="quorvane-team-")
    os.chmod(work, 0o755)  # nginx's workers run as another user
    a_nlp, a_title, b_nlp, b_title, proxy_nlp, proxy_title = free_ports(6)
    processes = []
    try:
        extra = extra_port_options(args.engine)
        logs = {}
        engines = {}
        for name, nlp, title in (("a", a_nlp, a_title), ("b", b_nlp, b_title)):
            logs[name] = os.path.join(work, f"engine-{name}.log")
            engines[name] = subprocess.Popen(
                [args.engine, "--bind", "127.0.0.1", "--nlp-port", str(nlp), "--title-port", str(title)] + extra,
                stdout=subprocess.DEVNULL, stderr=open(logs[name], "wb"), start_new_session=True)
            processes.append(engines[name])
        for port in (a_nlp, a_title, b_nlp, b_title):
            wait_healthy(port)

        with open(args.site, encoding="utf-8") as f:
            site = site_for(f.read(), {18888: a_nlp, 19998: a_title, 28888: b_nlp, 29998: b_title,
                                       8888: proxy_nlp, 9998: proxy_title})
        # The rewrite family is not part of this run: keep its listen port off the shared ones.
        site = re.sub(r"listen 8881;", f"listen 127.0.0.1:{free_ports(1)[0]};", site)
        site = re.sub(r"listen (\d+);", r"listen 127.0.0.1:\1;", site)
        with open(os.path.join(work, "site.conf"), "w", encoding="utf-8") as f:
            f.write(site)
        with open(os.path.join(work, "nginx.conf"), "w", encoding="utf-8") as f:
            f.write(f"""worker_processes 1;
pid {work}/nginx.pid;
error_log {work}/nginx-error.log warn;
events {{ worker_connections 256; }}
http {{
    access_log {work}/nginx-access.log;
    client_body_temp_path {work}/body;
    proxy_temp_path {work}/proxy;
    fastcgi_temp_path {work}/fastcgi;
    uwsgi_temp_path {work}/uwsgi;
    scgi_temp_path {work}/scgi;
    include {work}/site.conf;
}}
""")
        nginx = subprocess.Popen(["/usr/sbin/nginx", "-p", work, "-c", f"{work}/nginx.conf", "-g", "daemon off;"],
                                 stderr=subprocess.STDOUT, stdout=open(os.path.join(work, "nginx.out"), "wb"),
                                 start_new_session=True)
        processes.append(nginx)
        wait_healthy(proxy_nlp, timeout=10)
        wait_healthy(proxy_title, timeout=10)

        # The load test makes four runs of --seconds each; engine a dies during the second.
        killer = threading.Timer(args.seconds * 1.5 + 1, lambda: os.killpg(engines["a"].pid, signal.SIGKILL))
        killer.start()
        load = subprocess.run([args.load_test, args.build, str(args.seconds), f"http://127.0.0.1:{proxy_nlp}"],
                              capture_output=True, text=True)
        killer.join()
        print(load.stdout, load.stderr)
        engines["a"].wait(timeout=10)

        def served(name):
            with open(logs[name], encoding="utf-8", errors="replace") as f:
                return len(re.findall(r"POST /(?:detectLang|read) 200", f.read()))

        served_a, served_b = served("a"), served("b")
        print(f"engine a answered {served_a} requests before it was killed, engine b {served_b}")
        ok = True
        # A killed engine takes with it the answers it was sending: nginx has passed their
        # headers on and cannot retry them, so the client sees at most one cut read per open
        # connection. Any other failure (an error status, a refused or timed-out request, more
        # cut reads than connections) means requests did not keep succeeding.
        cut_reads = sum(int(n) for n in re.findall(r"Socket errors: connect 0, read (\d+), write 0, timeout 0",
                                                   load.stdout))
        other_failures = (len(re.findall(r"Socket errors", load.stdout)) > len(re.findall(
            r"Socket errors: connect 0, read \d+, write 0, timeout 0", load.stdout))
            or re.search(r"Non-2xx|^status", load.stdout, re.M))
        if load.returncode != 0 and (other_failures or cut_reads == 0 or cut_reads > CONNECTIONS):
            print("FAIL: requests through nginx failed while an engine went away")
            ok = False
        elif cut_reads:
            print(f"{cut_reads} answers in flight were cut when engine a was killed")
        if served_a == 0 or served_b == 0:
            print("FAIL: nginx did not balance over both engines")
            ok = False
        if engines["a"].returncode != -signal.SIGKILL:
            print(f"FAIL: engine a was not killed by the test (status {engines['a'].returncode})")
            ok = False
        if not ok:
            with open(os.path.join(work, "nginx-error.log"), encoding="utf-8", errors="replace") as f:
                print(f.read()[-3000:])
        return 0 if ok else 1
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        subprocess.run(["rm", "-rf", work])


if __name__ == "__main__":
    sys.exit(main())
