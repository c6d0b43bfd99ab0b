#!/usr/bin/env python3
"""The program's CPU use while it sits idle, as a person leaves it.

The built program runs from a folder of its own on a virtual X screen
(xvfb-run) and is sampled from /proc/<pid>/stat (user + system ticks) over
a span of seconds; the busiest threads are listed beside the total. These
places are measured, one run each:

  unreachable  the login form of a profile whose servers do not listen
               (127.0.0.1 and 127.0.0.2 on a closed port), as a first start
               shows it;
  hostname     the same with the servers named by host name ("localhost",
               which the poller cannot probe with a plain connect first);
  refused      the login form of a profile of the loopback test server
               whose certificate authority the program does not trust, so
               that every poll fails in the TLS handshake;
  form         the login form of a profile of the loopback test server;
  connections  the same profile logged in as an administrator, whose main
               area opens on the Connections tab;
  levels       the Connections tab while the server's VU peer sends level
               frames 25 times a second for the first --level-devices
               devices (every abonent of each, its levels moving every
               frame as speech does);
  control      the same with the bottom Control area open, its cells the
               first --control-cells abonents.

A figure is the share of one core: 100 % is one core busy all the time,
with the frames the window rendered a second (Qt's render-loop log). Each
place runs for every build given (--build, repeated: the build before a
change beside the one after it, one after the other in the same run) and
every renderer (--renderers: "software" for QT_QUICK_BACKEND=software,
"opengl" for Qt's default, OpenGL on llvmpipe under Xvfb).

  bench/admin_gui/idle-cpu.py [--build build]... [--span 20] [--settle 10]
                              [--places unreachable,hostname,refused,form,connections,levels,control]
                              [--renderers opengl] [--level-devices 50]
                              [--control-cells 100] [--shots folder]

Needs xvfb-run, xdotool and (for the control place) tesseract; not run by
the tests.
"""

import argparse
import json
import math
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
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
    """The loopback test server; `largest` generates its largest configuration."""

    def __init__(self, build, devices=4, abonents=16, largest=False):
        program = os.path.join(build, "tests/testserver/server/orv_test_server")
        sizes = ["--size", "largest"] if largest else ["--devices", str(devices), "--abonents", str(abonents),
                                                      "--slots", str(2 * abonents), "--connections", "8"]
        self.process = subprocess.Popen([program, "--seed", "1"] + sizes,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.ready = json.loads(self.process.stdout.readline())
        self.control = socket.create_connection(("127.0.0.1", self.ready["control"]))
        self.replies = self.control.makefile("r")
        self.lock = threading.Lock()

    def command(self, command):
        with self.lock:
            self.control.sendall((json.dumps(command) + "\n").encode())
            return json.loads(self.replies.readline())

    def stop(self):
        self.control.close()
        self.process.stdin.close()
        self.process.wait(timeout=30)

    def records(self, name):
        for collection in self.command({"cmd": "configuration"})["configuration"]["collections"]:
            if collection["name"] == name:
                return collection.get("records", [])
        return []


class LevelFeed:
    """Level frames 25 times a second for the abonents of the first devices."""

    def __init__(self, server, devices):
        chosen = [d["Id"] for d in server.records("devices")[:devices]]
        self.channels = {}
        for abonent in server.records("abonents"):
            if abonent.get("DeviceId") in chosen:
                self.channels.setdefault(abonent["DeviceId"], []).append(abonent.get("AudioIoNum", 0))
        self.server = server
        self.stopped = threading.Event()
        self.sent = 0
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def frame(self, tick):
        records = []
        for n, (device, channels) in enumerate(self.channels.items()):
            levels = []
            for k, channel in enumerate(sorted(set(channels))):
                # Speech-like levels between -60 and +6 dB, in tenths of a dB.
                phase = tick * 0.4 + n * 1.7 + k * 0.9
                level1 = int(-270 + 330 * math.sin(phase) * math.sin(phase * 0.23))
                level2 = int(-300 + 300 * math.sin(phase * 0.7 + 1.0))
                levels.append({"index": channel, "level1": level1, "level2": level2})
            records.append({"name": device, "channels": levels})
        return {"cmd": "tcp.send-binary", "to": "vu", "vu": records}

    def run(self):
        tick = 0
        start = time.monotonic()
        while not self.stopped.is_set():
            self.server.command(self.frame(tick))
            self.sent += 1
            tick += 1
            self.stopped.wait(max(0.0, start + tick / 25.0 - time.monotonic()))

    def stop(self):
        self.stopped.set()
        self.thread.join(timeout=10)


def frames_in(path, since, until):
    """Frames the render loop logged between two monotonic times."""
    count = 0
    with open(path, errors="replace") as f:
        for line in f:
            category, _, rest = line.partition("|")
            if not category.startswith("qt.scenegraph.time.renderloop") or "rendered" not in rest:
                continue
            stamp = rest.partition("|")[0]
            try:
                at = float(stamp)
            except ValueError:
                continue
            if since <= at <= until:
                count += 1
    return count


def find_text(xdo, folder, word):
    """The middle of the lowest place the screen shows `word`, or None."""
    picture = os.path.join(folder, "screen.png")
    subprocess.run(["import", "-window", "root", picture], env=xdo, check=True)
    table = subprocess.run(["tesseract", picture, "-", "--psm", "11", "tsv"], capture_output=True,
                           text=True).stdout
    found = None
    for row in table.splitlines()[1:]:
        fields = row.split("\t")
        if len(fields) == 12 and fields[11].strip() == word:
            left, top, width, height = map(int, fields[6:10])
            if found is None or top > found[1]:
                found = (left + width // 2, top + height // 2)
    return found


def write_value(storage, key, kind, value):
    record = json.dumps({"key": key, "type": kind, "value": value}, separators=(",", ":"))
    for folder in (storage, os.path.join(storage, "copy")):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, f"{kind}-{key}.json"), "w") as f:
            f.write(record)
    with open(os.path.join(storage, "copy", "_transaction.state"), "w") as f:
        f.write('{ "transaction": false }')


def profile(title, addresses, rest_ports, tcp_ports, login, cells=None):
    return {"ControlAreaCells": cells or [""], "ControllerModeDeviceId": "", "ControllerModeEnabled": False,
            "Id": "IDLE0001", "Login": login, "OverriddenRecvDelay": 15, "OverriddenRecvDelayMax": 30,
            "OverrideServerRecvDelay": False, "RemoteVx6xxPanels": [],
            "ServerIpAddrA1": addresses[0], "ServerIpAddrA2": addresses[1],
            "ServerIpAddrB1": addresses[2], "ServerIpAddrB2": addresses[3],
            "ServerJsonTcpPortA": tcp_ports[0], "ServerJsonTcpPortB": tcp_ports[1],
            "ServerRestPortA": rest_ports[0], "ServerRestPortB": rest_ports[1], "Title": title}


def place_program(build, folder):
    """The built program in `folder`, which becomes its settings folder."""
    program = os.path.join(folder, "orvanel-admin")
    try:
        os.link(os.path.join(build, "admin/gui/orvanel-admin"), program)
    except OSError:
        shutil.copy2(os.path.join(build, "admin/gui/orvanel-admin"), program)
    return program


def write_profile(folder, chosen):
    storage = os.path.join(folder, "storage")
    write_value(storage, chosen["Id"], "ServerConnection", chosen)
    write_value(storage, "AdminConfig", "AdminConfig", {"ServerConnectionId": chosen["Id"]})


def write_server_profile(folder, server, cells=None, trusted=True):
    """The program's profile of the test server, its administrator's
    password set on the server and (when `trusted`) its CA beside the
    program."""
    server.command({"cmd": "set_accounts", "accounts": [{"Login": "admin", "Password": PASSWORD}]})
    ready = server.ready
    write_profile(folder, profile("Loopback", ready["addresses"]["A"] + ready["addresses"]["B"],
                                  [ready["rest_tls"]["A"], ready["rest_tls"]["B"]],
                                  [ready["tcp"]["A"], ready["tcp"]["B"]], "admin", cells))
    if trusted:
        os.makedirs(os.path.join(folder, "certs/rest"), exist_ok=True)
        shutil.copy(ready["ca_file"], os.path.join(folder, "certs/rest/ca.pem"))


def start_program(program, folder, renderer, screen_size="1600x1000"):
    """The program on a virtual screen of its own, logging the frames it
    renders; its screen process, its pid, the environment that reaches its
    screen (for xdotool) and the file of its messages."""
    environment = dict(os.environ, XDG_CACHE_HOME=os.path.join(folder, "cache"),
                       QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true",
                       QT_MESSAGE_PATTERN="%{category}|%{time boot}|%{message}")
    environment.pop("QT_QPA_PLATFORM", None)
    environment.pop("QT_QUICK_BACKEND", None)
    if renderer == "software":
        environment["QT_QUICK_BACKEND"] = "software"
    log = os.path.join(folder, "stderr.txt")
    with open(log, "w") as errors:
        screen = subprocess.Popen(["xvfb-run", "-a", "-s", f"-screen 0 {screen_size}x24", program],
                                  cwd=folder, env=environment, stdout=subprocess.DEVNULL,
                                  stderr=errors, start_new_session=True)
    pid = None
    deadline = time.monotonic() + 60
    while pid is None and time.monotonic() < deadline:
        time.sleep(0.5)
        found = subprocess.run(["pgrep", "-f", "-x", program], capture_output=True, text=True).stdout.split()
        pid = int(found[0]) if found else None
    if pid is None:
        os.killpg(screen.pid, 15)
        raise RuntimeError("the program did not start")
    # xdotool reaches the screen as the program does.
    xdo = dict(environment)
    with open(f"/proc/{pid}/environ", "rb") as f:
        for entry in f.read().split(b"\0"):
            name, _, value = entry.decode(errors="replace").partition("=")
            if name in ("DISPLAY", "XAUTHORITY"):
                xdo[name] = value
    return screen, pid, xdo, log


def type_password(xdo):
    """The password typed into the login form, as a person types it."""
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Orvanel Administrator"], env=xdo,
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], env=xdo, check=True)
    subprocess.run(["xdotool", "type", "--delay", "50", PASSWORD], env=xdo, check=True)


def wait_for_session(server, seconds=60):
    deadline = time.monotonic() + seconds
    while not server.command({"cmd": "sessions"})["sessions"]:
        if time.monotonic() > deadline:
            raise RuntimeError("no session after the login")
        time.sleep(0.5)


def end_run(screen, server, folder):
    """Ends a run's screen (and the program on it, for a run that failed
    half-way), its server, and removes its folder."""
    if screen and screen.poll() is None:
        os.killpg(screen.pid, 15)
        screen.wait(timeout=60)
    if server:
        server.stop()
    shutil.rmtree(folder, ignore_errors=True)


def run_place(build, place, span, settle, shots, renderer, level_devices, control_cells):
    folder = tempfile.mkdtemp(prefix="orv-idle-")
    server = None
    screen = None
    feed = None
    logged_in = place in ("connections", "levels", "control")
    try:
        program = place_program(build, folder)
        if place == "unreachable":
            write_profile(folder, profile("localhost", ["127.0.0.1", "", "127.0.0.2", ""], [9999, 9999],
                                          [15352, 15352], "admin"))
        elif place == "hostname":
            write_profile(folder, profile("localhost", ["localhost", "", "localhost", ""], [9999, 9998],
                                          [15352, 15352], "admin"))
        else:
            if place in ("levels", "control"):
                server = TestServer(build, max(level_devices, 4), max(2 * level_devices, control_cells, 16))
            else:
                server = TestServer(build)
            cells = [a["Id"] for a in server.records("abonents")[:control_cells]] if place == "control" else None
            write_server_profile(folder, server, cells, trusted=place != "refused")

        screen, pid, xdo, log = start_program(program, folder, renderer)
        time.sleep(settle)
        if logged_in:
            type_password(xdo)
            subprocess.run(["xdotool", "key", "Return"], env=xdo, check=True)
            wait_for_session(server)
            time.sleep(settle)
            if place in ("levels", "control"):
                feed = LevelFeed(server, level_devices)
            if place == "control":
                # The status bar's "Control" button, the lowest of its word.
                found = None
                deadline = time.monotonic() + 60
                while found is None and time.monotonic() < deadline:
                    found = find_text(xdo, folder, "Control")
                if found is None:
                    raise RuntimeError("no Control button on the screen")
                subprocess.run(["xdotool", "mousemove", str(found[0]), str(found[1]), "click", "1"], env=xdo,
                               check=True)
                time.sleep(settle)
        since = time.monotonic()
        share, busy = sample(pid, span)
        until = time.monotonic()
        if shots:
            # What the screen showed while it was measured.
            os.makedirs(shots, exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(shots, f"{place}-{renderer}-{os.path.basename(os.path.dirname(build))}.png")], env=xdo)
        frames = frames_in(log, since, until) / (until - since)
        sent = f", {feed.sent} level frames sent" if feed else ""
        print(f"{place} [{renderer}, {build}]: {share:.1f} % of a core over {span} s, "
              f"{frames:.1f} frames a second{sent}")
        for thread_share, tid, name in busy:
            print(f"    {thread_share:5.1f} %  {tid} {name}")
        os.kill(pid, 15)
        screen.wait(timeout=60)
    finally:
        if feed:
            feed.stop()
        end_run(screen, server, folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--build", action="append", help="a build folder (repeat for several)")
    parser.add_argument("--span", type=float, default=20)
    parser.add_argument("--settle", type=float, default=10)
    parser.add_argument("--places", default="unreachable,form,connections")
    parser.add_argument("--renderers", default="opengl", help="software, opengl or both, comma-separated")
    parser.add_argument("--level-devices", type=int, default=50)
    parser.add_argument("--control-cells", type=int, default=100)
    parser.add_argument("--shots", default="", help="folder for a capture of the screen of each place")
    arguments = parser.parse_args()
    builds = arguments.build or [os.path.join(here, "../../build")]
    for place in arguments.places.split(","):
        for renderer in arguments.renderers.split(","):
            for build in builds:
                run_place(os.path.abspath(build), place, arguments.span, arguments.settle, arguments.shots, renderer,
                          arguments.level_devices, arguments.control_cells)
    return 0


if __name__ == "__main__":
    sys.exit(main())
