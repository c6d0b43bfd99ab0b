#!/usr/bin/env python3
"""The program's CPU use while it sits idle, as a person leaves it.

The built program runs from a folder of its own on a virtual X screen
(xvfb-run) and is sampled from /proc/<pid>/stat (user + system ticks) over
a span of seconds; the busiest threads are listed beside the total. Three
places are measured, one run each:

  unreachable  the login form of a profile whose servers do not listen
               (127.0.0.1 and 127.0.0.2 on a closed port), as a first start
               shows it;
  form         the login form of a profile of the loopback test server;
  connections  the same profile logged in as an administrator, whose main
               area opens on the Connections tab.

A figure is the share of one core: 100 % is one core busy all the time. The
reference is the same run of another build (give its folder with --build).

  bench/admin_gui/idle-cpu.py [--build build] [--span 20] [--settle 10]
                              [--places unreachable,form,connections] [--shots folder]

Needs xvfb-run and xdotool; not run by the tests.
"""

import argparse
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")
PASSWORD = "idle-pw"


def ticks(path):
    with open(path) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15; the text after ")" starts at 3.
    return int(fields[11]) + int(fields[12])


def thread_ticks(pid):
    result = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            result[tid] = (name, ticks(f"/proc/{pid}/task/{tid}/stat"))
        except OSError:
            pass
    return result


def sample(pid, span):
    before, threads_before = ticks(f"/proc/{pid}/stat"), thread_ticks(pid)
    start = time.monotonic()
    time.sleep(span)
    after, threads_after = ticks(f"/proc/{pid}/stat"), thread_ticks(pid)
    seconds = time.monotonic() - start
    share = 100.0 * (after - before) / TICKS / seconds
    busy = []
    for tid, (name, count) in threads_after.items():
        used = count - threads_before.get(tid, (name, 0))[1]
        if used > 0:
            busy.append((100.0 * used / TICKS / seconds, tid, name))
    busy.sort(reverse=True)
    return share, busy[:8]


class TestServer:
    def __init__(self, build):
        program = os.path.join(build, "tests/testserver/server/orv_test_server")
        self.process = subprocess.Popen(
            [program, "--seed", "1", "--devices", "4", "--abonents", "16", "--slots", "32", "--connections", "8"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.ready = json.loads(self.process.stdout.readline())
        self.control = socket.create_connection(("127.0.0.1", self.ready["control"]))
        self.replies = self.control.makefile("r")

    def command(self, command):
        self.control.sendall((json.dumps(command) + "\n").encode())
        return json.loads(self.replies.readline())

    def stop(self):
        self.control.close()
        self.process.stdin.close()
        self.process.wait(timeout=30)


def write_value(storage, key, kind, value):
    record = json.dumps({"key": key, "type": kind, "value": value}, separators=(",", ":"))
    for folder in (storage, os.path.join(storage, "copy")):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"{kind}-{key}.json"), "w") as f:
            f.write(record)
    with open(os.path.join(storage, "copy", "_transaction.state"), "w") as f:
        f.write('{ "transaction": false }')


def profile(title, addresses, rest_ports, tcp_ports, login):
    return {"ControlAreaCells": [""], "ControllerModeDeviceId": "", "ControllerModeEnabled": False,
            "Id": "IDLE0001", "Login": login, "OverriddenRecvDelay": 15, "OverriddenRecvDelayMax": 30,
            "OverrideServerRecvDelay": False, "RemoteVx6xxPanels": [],
            "ServerIpAddrA1": addresses[0], "ServerIpAddrA2": addresses[1],
            "ServerIpAddrB1": addresses[2], "ServerIpAddrB2": addresses[3],
            "ServerJsonTcpPortA": tcp_ports[0], "ServerJsonTcpPortB": tcp_ports[1],
            "ServerRestPortA": rest_ports[0], "ServerRestPortB": rest_ports[1], "Title": title}


def run_place(build, place, span, settle, shots):
    folder = tempfile.mkdtemp(prefix="orv-idle-")
    server = None
    screen = None
    try:
        program = os.path.join(folder, "orvanel-admin")
        try:
            os.link(os.path.join(build, "admin/gui/orvanel-admin"), program)
        except OSError:
            shutil.copy2(os.path.join(build, "admin/gui/orvanel-admin"), program)
        storage = os.path.join(folder, "storage")
        if place == "unreachable":
            chosen = profile("localhost", ["127.0.0.1", "", "127.0.0.2", ""], [9999, 9999], [15352, 15352], "admin")
        else:
            server = TestServer(build)
            server.command({"cmd": "set_accounts", "accounts": [{"Login": "admin", "Password": PASSWORD}]})
            ready = server.ready
            chosen = profile("Loopback", ready["addresses"]["A"] + ready["addresses"]["B"],
                             [ready["rest_tls"]["A"], ready["rest_tls"]["B"]],
                             [ready["tcp"]["A"], ready["tcp"]["B"]], "admin")
            os.makedirs(os.path.join(folder, "certs/rest"), exist_ok=True)
            shutil.copy(ready["ca_file"], os.path.join(folder, "certs/rest/ca.pem"))
        write_value(storage, chosen["Id"], "ServerConnection", chosen)
        write_value(storage, "AdminConfig", "AdminConfig", {"ServerConnectionId": chosen["Id"]})

        environment = dict(os.environ, XDG_CACHE_HOME=os.path.join(folder, "cache"))
        environment.pop("QT_QPA_PLATFORM", None)
        screen = subprocess.Popen(["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", program],
                                  cwd=folder, env=environment, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL, start_new_session=True)
        pid = None
        deadline = time.monotonic() + 60
        while pid is None and time.monotonic() < deadline:
            time.sleep(0.5)
            found = subprocess.run(["pgrep", "-f", "-x", program], capture_output=True, text=True).stdout.split()
            pid = int(found[0]) if found else None
        if pid is None:
            raise RuntimeError("the program did not start")
        # xdotool reaches the screen as the program does.
        xdo = dict(environment)
        with open(f"/proc/{pid}/environ", "rb") as f:
            for entry in f.read().split(b"\0"):
                name, _, value = entry.decode(errors="replace").partition("=")
                if name in ("DISPLAY", "XAUTHORITY"):
                    xdo[name] = value
        time.sleep(settle)
        if place == "connections":
            window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Orvanel Administrator"], env=xdo,
                                    capture_output=True, text=True).stdout.split()[0]
            subprocess.run(["xdotool", "windowfocus", "--sync", window], env=xdo, check=True)
            subprocess.run(["xdotool", "type", "--delay", "50", PASSWORD], env=xdo, check=True)
            subprocess.run(["xdotool", "key", "Return"], env=xdo, check=True)
            deadline = time.monotonic() + 60
            while not server.command({"cmd": "sessions"})["sessions"]:
                if time.monotonic() > deadline:
                    raise RuntimeError("no session after the login")
                time.sleep(0.5)
            time.sleep(settle)
        share, busy = sample(pid, span)
        if shots:
            # What the screen showed while it was measured.
            os.makedirs(shots, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(shots, place + ".png")], env=xdo)
        print(f"{place}: {share:.1f} % of a core over {span} s")
        for thread_share, tid, name in busy:
            print(f"    {thread_share:5.1f} %  {tid} {name}")
        os.kill(pid, 15)
        screen.wait(timeout=60)
    finally:
        # A run that failed half-way ends its screen and program too.
        if screen and screen.poll() is None:
            os.killpg(screen.pid, 15)
            screen.wait(timeout=60)
        if server:
            server.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--build", default=os.path.join(here, "../../build"))
    parser.add_argument("--span", type=float, default=20)
    parser.add_argument("--settle", type=float, default=10)
    parser.add_argument("--places", default="unreachable,form,connections")
    parser.add_argument("--shots", default="", help="folder for a capture of the screen of each place")
    arguments = parser.parse_args()
    for place in arguments.places.split(","):
        run_place(os.path.abspath(arguments.build), place, arguments.span, arguments.settle, arguments.shots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
