#!/usr/bin/env python3
"""The running program over the test server's largest configuration.

The built program runs as idle-cpu.py runs it (a folder of its own, a
virtual X screen, Qt's render-loop log) against the test server started
with `--size largest` (2,000 devices, 20,000 abonents, 5,000
connections). Two measures, one run each per build given:

  login    the wait a person sees at the login form: from the Return key
           (the moment before xdotool presses it) to the first frame the
           window renders after it (the form's "Logging in"), to the
           server's first request of a configuration list and the first
           frame rendered after it, to the first capture of the screen
           (taken one after the other, about 0.1 s each) in which the form
           reads "Loading the ...", and to the last list request; with the
           longest span in which the window rendered no frame between the
           Return and a second after the load.
  notices  the GUI thread's time per change notice with the Connections
           tab open: the server's own stream of changes (an abonent's
           gain, a device going offline and back, a connection dropped and
           made again; its "change" command), one change at a time at
           --rate a second for --span seconds; the GUI thread's time on a
           core (/proc/<pid>/task/<pid>/schedstat) from the first change
           until it is at rest again, less its use at rest (measured over
           as long a span before) over that time, divided by the changes
           made. The notification fetches the server answered
           show whether the client took them one by one.

  bench/admin_gui/largest-run.py [--build build]... [--measures login,notices]
                                 [--renderers software] [--rate 100] [--span 20]
                                 [--settle 10] [--shots folder] [--perf perf.data]

Needs xvfb-run, xdotool, ImageMagick and tesseract; not run by the tests.
"""

import argparse
import importlib.util
import os
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("idle_cpu", os.path.join(HERE, "idle-cpu.py"))
idle = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(idle)

SCREEN = "1920x1200"


def gui_thread_ns(pid):
    """Nanoseconds the program's main (GUI) thread has run on a core."""
    with open(f"/proc/{pid}/task/{pid}/schedstat") as f:
        return int(f.read().split()[0])


def frame_times(path, since):
    """Monotonic times of the frames the render loop logged after `since`."""
    times = []
    with open(path, errors="replace") as f:
        for line in f:
            category, _, rest = line.partition("|")
            if not category.startswith("qt.scenegraph.time.renderloop") or "rendered" not in rest:
                continue
            try:
                at = float(rest.partition("|")[0])
            except ValueError:
                continue
            if at >= since:
                times.append(at)
    return times


def rest_requests(server):
    """The REST requests the server logged since the last call, emptied."""
    entries = server.command({"cmd": "log", "clear": True})["entries"]
    return [e for e in entries if e.get("source") == "rest"]


class RequestWatch:
    """Polls the server's request log and notes when each request was first
    seen (monotonic), so that a request can be set beside the frames."""

    def __init__(self, server):
        self.server = server
        self.seen = []
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while not self.stopped.is_set():
            for entry in rest_requests(self.server):
                self.seen.append((time.monotonic(), entry.get("method", ""), entry.get("target", "")))
            self.stopped.wait(0.003)

    def stop(self):
        self.stopped.set()
        self.thread.join(timeout=10)


def is_list_request(method, target):
    # Not the servers' state the login form polls every second, nor the
    # notifications fetched once the session runs.
    return method == "GET" and "/redundancy" not in target and "/notify" not in target


class ScreenCaptures:
    """Captures of the screen one after the other (about 80 ms each), each
    with the monotonic times it began and ended, read afterwards."""

    def __init__(self, xdo, folder):
        self.xdo = xdo
        self.folder = folder
        self.taken = []
        self.stopped = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while not self.stopped.is_set():
            picture = os.path.join(self.folder, f"capture-{len(self.taken):03d}.png")
            began = time.monotonic()
            subprocess.run(["import", "-window", "root", picture], env=self.xdo, check=True)
            self.taken.append((began, time.monotonic(), picture))

    def stop(self):
        self.stopped.set()
        self.thread.join(timeout=30)

    def first_showing(self, words):
        """The first capture whose text holds `words`, with the one before."""
        before = None
        for capture in self.taken:
            text = subprocess.run(["tesseract", capture[2], "-", "--psm", "11"], capture_output=True,
                                  text=True).stdout
            if words in " ".join(text.split()):
                return before, capture
            before = capture
        return before, None


def measure_login(server, pid, xdo, log, folder):
    rest_requests(server)
    watch = RequestWatch(server)
    try:
        idle.type_password(xdo)
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", "Return"], env=xdo, check=True)
        captures = ScreenCaptures(xdo, folder)
        # The first list request, then what the form shows while it loads.
        first_list = None
        deadline = time.monotonic() + 60
        while first_list is None and time.monotonic() < deadline:
            first_list = next((at for at, method, target in watch.seen if is_list_request(method, target)), None)
            time.sleep(0.002)
        if first_list is None:
            raise RuntimeError("no configuration list requested after the login")
        while time.monotonic() < max(first_list + 1.0, pressed + 2.0):
            time.sleep(0.05)
        captures.stop()
        idle.wait_for_session(server)
        # The load has ended once no list has been asked for in two seconds.
        while True:
            lists = [at for at, method, target in watch.seen if is_list_request(method, target)]
            if time.monotonic() - lists[-1] > 2.0:
                break
            time.sleep(0.2)
        last_list = lists[-1]
        time.sleep(1.0)
    finally:
        watch.stop()
    frames = frame_times(log, pressed)
    first_frame = frames[0] if frames else None
    step_frame = next((at for at in frames if at >= first_list), None)
    marks = [pressed] + [at for at in frames if at <= last_list + 1.0] + [last_list + 1.0]
    longest = max(zip(marks, marks[1:]), key=lambda span: span[1] - span[0])
    targets = [target for at, method, target in watch.seen if is_list_request(method, target)]

    def ms(at):
        return f"{1000 * (at - pressed):.0f} ms" if at is not None else "none"
    print(f"    first frame after Return {ms(first_frame)}; first list request {ms(first_list)} "
          f"({targets[0] if targets else ''}), first frame after it {ms(step_frame)}; "
          f"last list request {ms(last_list)} ({len(targets)} lists)")
    asked = [target for at, method, target in watch.seen if is_list_request(method, target) and at <= longest[0]]
    print(f"    frames from Return to a second after the load: {len(marks) - 2}, longest span without one "
          f"{1000 * (longest[1] - longest[0]):.0f} ms (from {ms(longest[0])}, the last list asked for by then "
          f"{asked[-1] if asked else 'none'})")
    before, shown = captures.first_showing("Loading the")
    if shown:
        print(f"    the first loading line read back in the capture taken from {ms(shown[0])} to {ms(shown[1])}"
              f" (the capture before it ended at {ms(before[1]) if before else 'none'}; "
              f"{len(captures.taken)} captures)")
    else:
        print(f"    no loading line read back in {len(captures.taken)} captures")


def settled(pid, seconds=60):
    """Waits until the GUI thread has been nearly idle for a second."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        before = gui_thread_ns(pid)
        time.sleep(1.0)
        if gui_thread_ns(pid) - before < 50_000_000:
            return
    raise RuntimeError("the program did not settle")


def measure_notices(server, pid, rate, span, perf):
    settled(pid)
    rest_requests(server)
    before = gui_thread_ns(pid)
    start = time.monotonic()
    time.sleep(span)
    quiet = (gui_thread_ns(pid) - before) / (time.monotonic() - start)
    rest_requests(server)

    made = 0
    # perf's samples of the GUI thread while the changes come (perf report -i <file>).
    profiler = subprocess.Popen(["perf", "record", "-q", "-F", "499", "--call-graph", "dwarf,16384", "-t", str(pid),
                                 "-o", perf, "--", "sleep", str(span)],
                                stdout=subprocess.DEVNULL) if perf else None
    before, ticks_before = gui_thread_ns(pid), idle.ticks(f"/proc/{pid}/stat")
    start = time.monotonic()
    step = 0
    while time.monotonic() - start < span:
        made += len(server.command({"cmd": "change"})["changes"])
        step += 1
        pause = start + step / rate - time.monotonic()
        if pause > 0:
            time.sleep(pause)
    seconds = time.monotonic() - start
    if profiler:
        profiler.wait(timeout=600)
    # Notices announced near the end are still being fetched and applied.
    settled(pid)
    used = gui_thread_ns(pid) - before
    process = 100.0 * (idle.ticks(f"/proc/{pid}/stat") - ticks_before) / idle.TICKS / seconds
    fetches = sum(1 for entry in rest_requests(server) if "/notify" in entry.get("target", ""))
    elapsed = time.monotonic() - start
    per_notice = (used - quiet * elapsed) / max(made, 1) / 1e6
    print(f"    {made} changes in {seconds:.1f} s ({made / seconds:.0f} a second), {fetches} notification fetches; "
          f"GUI thread {used / 1e7 / elapsed:.1f} % of a core (at rest {quiet / 1e7:.2f} %), "
          f"the program {process:.0f} % while they came")
    print(f"    GUI thread per change notice: {per_notice:.2f} ms")


def run(build, measure, renderer, rate, span, settle, shots, perf):
    folder = tempfile.mkdtemp(prefix="orv-largest-")
    server = None
    screen = None
    try:
        program = idle.place_program(build, folder)
        server = idle.TestServer(build, largest=True)
        idle.write_server_profile(folder, server)
        screen, pid, xdo, log = idle.start_program(program, folder, renderer, SCREEN)
        time.sleep(settle)
        print(f"{measure} [{renderer}, {build}]:")
        if measure == "login":
            measure_login(server, pid, xdo, log, folder)
        else:
            idle.type_password(xdo)
            subprocess.run(["xdotool", "key", "Return"], env=xdo, check=True)
            idle.wait_for_session(server)
            time.sleep(settle)
            measure_notices(server, pid, rate, span, perf)
        if shots:
            os.makedirs(shots, exist_ok=True)
            subprocess.run(["import", "-window", "root",
                            os.path.join(shots, f"{measure}-{renderer}-{os.path.basename(build)}.png")], env=xdo)
        os.kill(pid, 15)
        screen.wait(timeout=60)
    finally:
        idle.end_run(screen, server, folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", action="append", help="a build folder (repeat for several)")
    parser.add_argument("--measures", default="login,notices")
    parser.add_argument("--renderers", default="software", help="software, opengl or both, comma-separated")
    parser.add_argument("--rate", type=float, default=100)
    parser.add_argument("--span", type=float, default=20)
    parser.add_argument("--settle", type=float, default=10)
    parser.add_argument("--perf", default="", help="a perf.data file for the GUI thread while the changes come")
    parser.add_argument("--shots", default="", help="folder for a capture of the screen after each measure")
    arguments = parser.parse_args()
    builds = arguments.build or [os.path.join(HERE, "../../build")]
    for measure in arguments.measures.split(","):
        for renderer in arguments.renderers.split(","):
            for build in builds:
                run(os.path.abspath(build), measure, renderer, arguments.rate, arguments.span, arguments.settle,
                    arguments.shots, arguments.perf)
    return 0


if __name__ == "__main__":
    sys.exit(main())
