#!/usr/bin/env python3
"""The demo command (./scripts/run.sh --demo): the built program against the
loopback test server, from a demo folder of its own, so that a first look
needs no Orvanel server and touches nothing of a real installation.

  --demo               the medium configuration (seed 1: 60 devices, 600
                       abonents, 1200 slots, 150 connections, with their
                       groups, layouts, automation and users)
  --demo-size largest  the generator's largest configuration instead
  --demo-changes       the stand-in changes something every few seconds
                       (a gain, a device offline and back, a connection
                       dropped and made again) and says so on the terminal
  --demo-reset         empties the demo folder first, so the run starts afresh
                       (the stand-in's kept data with it)
  --demo-diagnostics   the servers are in the devices diagnostic mode: the
                       Devices tab's Diagnostic and Sinus detector pages run
                       their tests, and the quality meters a test switches on
                       report measured values (seeded) until its verdict

One demo runs at a time: while one runs, a second one and --demo-reset say
so and end with a non-zero code, and the running demo's folder is left as
it is; so does a demo from another folder, whose stand-in could not take
the fixed ports of the running one. The running demo holds a lock on its folder, which the system
releases when the demo ends, however it ends: a demo that crashed stands in
the way of no other.

Every other argument goes to the program. The demo folder is
"orvanel-admin-demo" in the user's cache folder ($XDG_CACHE_HOME, else
~/.cache). It holds the program's settings and a link to the program (the
program keeps its settings beside itself), its debug log (logs/), the
profile "Demo" of the
stand-in, the stand-in's CA as certs/rest/ca.pem, the two accounts with
their passwords (made at the first run, kept for the next ones) and
stand-in.json, the stand-in's ready line (its control port among them),
and stand-in-data.json (stand-in-data-largest.json for --demo-size
largest): the stand-in's configuration as the last run left it, with the
changes made in the program, written when the stand-in ends and served at
the next run. A file that cannot be read back is said, set aside beside
itself (".damaged") and the run starts from the generated data. The
generated data is the installation form of the stand-in's generator:
plain ids, names the default fonts draw, no test mode on, most devices
online.
The configuration's event-log query services are the stand-in's own, so
the Logging tab loads its seeded pages, and the stand-in draws the screens of
the panels put in the Manage area (a device's "Enable manage panel"): the
device's title and its keys, redrawn when a key is pressed on the panel.

The stand-in ends when the program ends, however it ends; when this script
is killed, the stand-in ends with the end of its input and the program is
told to end.
"""

import argparse
import ctypes
import fcntl
import json
import os
import secrets
import shutil
import signal
import socket
import subprocess
import sys

FOLDER_NAME = "orvanel-admin-demo"
MARKER = "demo-folder.txt"
MEDIUM = {"seed": 1, "devices": 60, "abonents": 600, "slots": 1200, "connections": 150}
CHANGE_PERIOD_MS = 3000
# A new profile's ports: a profile made in the program's form reaches the
# stand-in with its addresses alone.
REST_PORT = 9999
JSON_TCP_PORT = 15352
ADDRESSES = {"A": ["127.0.0.11", "127.0.0.12"], "B": ["127.0.0.21", "127.0.0.22"]}
PROFILE_ID = "DE000001"
# The generated configuration's first two users: an administrator and an
# operator.
LOGINS = [("administrator", "admin"), ("operator", "operator")]
# Without characters that are easily mistaken for one another.
LOWER = "abcdefghjkmnpqrstuvwxyz"
UPPER = "ABCDEFGHJKLMNPQRSTUVWXYZ"
DIGITS = "23456789"


def fail(text):
    print("demo: " + text, file=sys.stderr, flush=True)
    sys.exit(1)


def demo_folder():
    base = os.environ.get("XDG_CACHE_HOME", "")
    if not os.path.isabs(base):
        base = os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, FOLDER_NAME)


def new_password():
    # A capital, a digit and a symbol, Latin only: whatever password policy
    # the configuration holds.
    body = [secrets.choice(LOWER + DIGITS) for _ in range(8)]
    body.insert(secrets.randbelow(len(body) + 1), secrets.choice(UPPER))
    body.insert(secrets.randbelow(len(body) + 1), secrets.choice(DIGITS))
    return "".join(body[:5]) + "-" + "".join(body[5:])


def write_private(path, text):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w", encoding="utf-8") as file:
        file.write(text)


def accounts(folder):
    path = os.path.join(folder, "accounts.json")
    if not os.path.exists(path):
        made = [{"Login": login, "Password": new_password()} for _, login in LOGINS]
        write_private(path, json.dumps(made, indent=2) + "\n")
    with open(path, encoding="utf-8") as file:
        stored = json.load(file)
    if not isinstance(stored, list) or not all(
        isinstance(a, dict) and isinstance(a.get("Login"), str) and isinstance(a.get("Password"), str) for a in stored
    ):
        fail(path + " is not a list of {\"Login\", \"Password\"}; --demo-reset makes new accounts")
    return path, stored


def store_value(storage, type_name, key, value):
    """Writes one value of the program's settings storage as the program
    itself stores it (it repairs the second copy when it reads it)."""
    os.makedirs(storage, exist_ok=True)
    path = os.path.join(storage, type_name + "-" + key + ".json")
    with open(path, "w", encoding="utf-8") as file:
        file.write(json.dumps({"key": key, "type": type_name, "value": value}, ensure_ascii=False))


def store_profile(folder):
    storage = os.path.join(folder, "storage")
    name = "ServerConnection-" + PROFILE_ID + ".json"
    first_run = not os.path.isdir(storage)
    if not os.path.exists(os.path.join(storage, name)) and not os.path.exists(os.path.join(storage, "copy", name)):
        store_value(storage, "ServerConnection", PROFILE_ID, {
            "Id": PROFILE_ID,
            "Title": "Demo",
            "Login": LOGINS[0][1],
            "ServerIpAddrA1": ADDRESSES["A"][0],
            "ServerIpAddrA2": ADDRESSES["A"][1],
            "ServerRestPortA": REST_PORT,
            "ServerJsonTcpPortA": JSON_TCP_PORT,
            "ServerIpAddrB1": ADDRESSES["B"][0],
            "ServerIpAddrB2": ADDRESSES["B"][1],
            "ServerRestPortB": REST_PORT,
            "ServerJsonTcpPortB": JSON_TCP_PORT,
            "ControlAreaCells": [""],
        })
    if first_run:
        # The program fills in the rest of its configuration itself.
        store_value(storage, "AdminConfig", "AdminConfig", {"ServerConnectionId": PROFILE_ID})


def keep_log_inside(folder):
    """The program writes its debug log into the user's cache folder unless
    its log settings (beside its other settings) name another folder: the
    demo's log stays in the demo folder, beside a real installation's."""
    path = os.path.join(folder, "orvanel-admin.log_settings.json")
    settings = {}
    if os.path.exists(path):
        try:
            with open(path, encoding="utf-8") as file:
                settings = json.load(file)
        except ValueError:
            settings = {}
    if not isinstance(settings, dict):
        settings = {}
    settings["LogFolderPath"] = os.path.join(folder, "logs") + os.sep
    with open(path, "w", encoding="utf-8") as file:
        file.write(json.dumps(settings))


def hold_folder(folder, busy):
    """Holds the demo folder for this run: a lock on the folder itself, so
    that no file of its own is left behind and emptying the folder keeps it.
    The system releases it when this process ends, however it ends, and the
    processes this script starts do not inherit it. When another demo holds
    it, says `busy` and ends."""
    fd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        os.close(fd)
        fail(busy)
    return fd


def empty_folder(folder):
    # The folder itself stays: its lock is this run's.
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        else:
            os.remove(path)


def link_program(program, folder):
    # The program takes the folder it runs from as its settings folder: a
    # hard link (a symbolic one would lead it back to the build), else a copy.
    target = os.path.join(folder, os.path.basename(program))
    if os.path.lexists(target):
        os.remove(target)
    try:
        os.link(program, target)
    except OSError:
        shutil.copy2(program, target)
    return target


def end_with_parent():
    # Run in the program's process before it starts: when this script dies,
    # the program is told to end.
    libc = ctypes.CDLL(None, use_errno=True)
    pr_set_pdeathsig = 1
    libc.prctl(pr_set_pdeathsig, signal.SIGTERM, 0, 0, 0)


def stop(process, limit=15):
    try:
        process.wait(timeout=limit)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def control(ready, command):
    # One command on the stand-in's control port, one line each way.
    with socket.create_connection(("127.0.0.1", ready["control"]), timeout=60) as link:
        link.sendall((json.dumps(command) + "\n").encode("utf-8"))
        answer = b""
        while not answer.endswith(b"\n"):
            part = link.recv(1 << 20)
            if not part:
                break
            answer += part
    return json.loads(answer or b"{}")


def serve_event_log_here(ready):
    # The generated services name hosts that do not exist; the stand-in
    # answers the event-log queries itself.
    if "event_log" not in ready:
        return
    configuration = control(ready, {"cmd": "configuration"}).get("configuration")
    if not configuration:
        return
    url = "http://127.0.0.1:%d" % ready["event_log"]
    for collection in configuration.get("collections", []):
        if collection.get("name") == "event_log_query_services":
            for record in collection.get("records", []):
                record["Url"] = url
            del collection["records"][1:]
    control(ready, {"cmd": "load", "configuration": configuration})


def state_file(folder, size):
    """The stand-in's data of the last run of this size."""
    return os.path.join(folder, "stand-in-data.json" if size == "medium" else "stand-in-data-%s.json" % size)


def say_state(ready):
    # What the stand-in made of its kept data, from its ready line.
    state = ready.get("state", {})
    outcome = state.get("outcome")
    if outcome == "loaded":
        print("  data:     the last run's, from %s" % state.get("file"), flush=True)
    elif outcome == "damaged":
        print("demo: %s could not be read back (%s); %s; the demo starts from the generated data"
              % (state.get("file"), state.get("reason"),
                 "set aside as " + state["set_aside"] if state.get("set_aside") else "it is replaced at the end"),
              file=sys.stderr, flush=True)
    else:
        print("  data:     generated; kept in %s when the demo ends" % state.get("file"), flush=True)


def taken_port():
    """The first of the stand-in's fixed ports that another program holds
    (a demo run from another folder), as "address:port"; None when all are
    free."""
    for address in ADDRESSES["A"] + ADDRESSES["B"]:
        for port in (REST_PORT, JSON_TCP_PORT):
            probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            try:
                probe.bind((address, port))
            except OSError:
                return "%s:%d" % (address, port)
            finally:
                probe.close()
    return None


def diagnostics_args(options):
    # The diagnostic mode is the servers' own; the program follows it.
    if not options.demo_diagnostics:
        return []
    print("  diagnostics: the servers are in the devices diagnostic mode (Devices tab, Diagnostic)", flush=True)
    return ["--diagnostics", "on"]


def main():
    parser = argparse.ArgumentParser(prog="run.sh --demo", add_help=False)
    parser.add_argument("--demo", action="store_true")
    parser.add_argument("--demo-size", choices=["medium", "largest"], default="medium")
    parser.add_argument("--demo-changes", action="store_true")
    parser.add_argument("--demo-reset", action="store_true")
    parser.add_argument("--demo-diagnostics", action="store_true")
    options, program_args = parser.parse_known_args()

    folder = demo_folder()
    if options.demo_reset and os.path.exists(folder) and not os.path.exists(os.path.join(folder, MARKER)):
        fail(folder + " was not made by the demo command; not removed")
    os.makedirs(folder, exist_ok=True)
    # Before anything else: a running demo's folder is its own, and a second
    # stand-in could not take the ports of the first. The folder stays held
    # until this script ends.
    hold_folder(folder, ("a demo is running from %s; end it before --demo-reset (nothing was removed)"
                         if options.demo_reset else
                         "a demo is already running from %s; use its window, or end it first") % folder)

    build = os.path.abspath(os.environ.get("ORV_BUILD_DIR") or "build")
    program = os.path.join(build, "admin", "gui", "orvanel-admin")
    server = os.path.join(build, "tests", "testserver", "server", "orv_test_server")
    for built in (program, server):
        if not os.access(built, os.X_OK):
            fail(built + " is not built")

    if options.demo_reset:
        empty_folder(folder)
    with open(os.path.join(folder, MARKER), "w", encoding="utf-8") as file:
        file.write("The folder of the Orvanel Administrator's demo command (./scripts/run.sh --demo).\n")

    accounts_file, account_list = accounts(folder)
    taken = taken_port()
    if taken:
        fail("a demo is already running (another program holds %s, a port of the demo's stand-in); "
             "use its window, or end it first" % taken)
    args = [server, "--temp", os.path.join(folder, "stand-in"), "--rest-tls-port", str(REST_PORT),
            "--tcp-port", str(JSON_TCP_PORT), "--accounts", accounts_file, "--seed", str(MEDIUM["seed"]),
            "--installation-like", "--state", state_file(folder, options.demo_size), "--panel-screens", "on"]
    for slot, address in zip(("a1", "a2", "b1", "b2"), ADDRESSES["A"] + ADDRESSES["B"]):
        args += ["--address-" + slot, address]
    if options.demo_size == "largest":
        args += ["--size", "largest"]
        sizes = "the largest configuration, seed %d" % MEDIUM["seed"]
    else:
        for name in ("devices", "abonents", "slots", "connections"):
            args += ["--" + name, str(MEDIUM[name])]
        sizes = "seed %(seed)d, %(devices)d devices, %(abonents)d abonents, %(slots)d slots, " \
                "%(connections)d connections" % MEDIUM
    if options.demo_changes:
        args += ["--changes-every", str(CHANGE_PERIOD_MS)]

    print("Orvanel Administrator demo: the program against the loopback test server", flush=True)
    print("  stand-in: " + sizes, flush=True)
    args += diagnostics_args(options)
    # The stand-in ends when its input closes: when this script ends, however.
    stand_in = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    ready_line = stand_in.stdout.readline()
    try:
        ready = json.loads(ready_line)
    except ValueError:
        stop(stand_in, 5)
        fail("the test server did not start (is another demo running? its ports are %d and %d)"
             % (REST_PORT, JSON_TCP_PORT))
    with open(os.path.join(folder, "stand-in.json"), "w", encoding="utf-8") as file:
        file.write(json.dumps(ready, indent=2) + "\n")
    serve_event_log_here(ready)
    ca = os.path.join(folder, "certs", "rest", "ca.pem")
    os.makedirs(os.path.dirname(ca), exist_ok=True)
    shutil.copyfile(ready["ca_file"], ca)
    store_profile(folder)
    keep_log_inside(folder)

    print("  servers:  A %s, B %s; REST port %d, JSON-over-TCP port %d"
          % (" ".join(ADDRESSES["A"]), " ".join(ADDRESSES["B"]), REST_PORT, JSON_TCP_PORT), flush=True)
    for (role, login), account in zip(LOGINS, account_list):
        print("  %-14s login %s  password %s" % (role + ":", account["Login"], account["Password"]), flush=True)
    say_state(ready)
    print("  folder:   %s (profile \"Demo\"; --demo-reset starts afresh)" % folder, flush=True)
    if options.demo_changes:
        print("  changes:  one every %d s, told below" % (CHANGE_PERIOD_MS // 1000), flush=True)

    linked = link_program(program, folder)
    # Ctrl+C reaches the program and the stand-in themselves; this script
    # waits for the program and then ends the stand-in.
    run = subprocess.Popen([linked] + program_args, preexec_fn=end_with_parent)
    signal.signal(signal.SIGINT, signal.SIG_IGN)
    signal.signal(signal.SIGTERM, lambda number, frame: run.terminate())
    code = run.wait()
    stand_in.stdin.close()
    stop(stand_in)
    return code if code >= 0 else 128 - code


if __name__ == "__main__":
    sys.exit(main())
