#!/usr/bin/env python3
"""Checks every source of the clang fuzzing build with clang's front end.

    python3 scripts/clang_check.py <clang build folder> <g++ build folder> [jobs]

The clang folder is configured as the README's fuzzing build; its compile
commands name exactly the sources that build compiles, with its flags
(warnings are errors). Each runs with -fsyntax-only: clang's warnings all
come from its front end, and code generation (AddressSanitizer and
coverage instrumentation, debug information) is most of a clang compile.
The generated sources the Qt targets include (moc output) are read from
the g++ folder, which the test command has just built: producing them in
the clang folder would first need every library built there. Sources
generated into a build folder are not checked. A target's precompiled
header is left out: the check needs none of its speed, and without it a
source that leans on the header for an include of its own fails here
(unless a source before it in its batch, below, includes the same).
Each command runs through ccache when it is installed, as the builds do:
a source whose text, flags and headers are unchanged since a check that
passed is answered from the cache (with its diagnostics), so a second
checkout checks only what differs; a failing check is never cached. The
cache's base directory is the source tree (and the working directory is
left out of its keys), so a checkout in another folder finds the same
entries.

Sources of one target with the same flags are read in batches of eight,
one front-end run each, as the test programs are compiled: the headers
they share (the standard library's, Qt's, the project's) are parsed once
a batch instead of once a source, which was most of the check's time. A
batch's file includes its sources by their paths relative to it (written
into the clang folder's clang-check/, the only files the check writes), so
its text, and with it its cache entry, is the same in every checkout. A
batch that fails is checked again source by source, and only a source
that fails alone fails the check: names two sources of a batch both
declare at file scope stop the batch, not the check."""

import concurrent.futures
import json
import os
import shlex
import shutil
import subprocess
import sys


def without_precompiled_header(args):
    """The arguments less CMake's precompiled header: clang's
    "-Xclang -include-pch -Xclang <header>.pch" and
    "-Xclang -include -Xclang <header>", g++'s "-include <header>", and
    -Winvalid-pch."""
    out = []
    i = 0
    while i < len(args):
        if (args[i] == "-Xclang" and i + 3 < len(args) and args[i + 1] in ("-include-pch", "-include")
                and args[i + 2] == "-Xclang" and "cmake_pch" in args[i + 3]):
            i += 4
        elif args[i] == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
            i += 2
        elif args[i] == "-Winvalid-pch":
            i += 1
        else:
            out.append(args[i])
            i += 1
    return out


def syntax_command(entry, clang_dir, gcc_dir, launcher=None):
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    out = [launcher] if launcher else []
    skip = False
    for arg in without_precompiled_header(args):
        if skip:
            skip = False
            continue
        if arg == "-o":
            skip = True
            continue
        if arg == "-c":
            continue
        out.append(arg.replace(clang_dir, gcc_dir))
    return out + ["-fsyntax-only"]


BATCH = 8
# Sources checked alone, outside the batches: each declares at file scope a
# name that a source beside it in its batch declares too (or, with that
# source, lets clang see a private field that neither uses). The check
# finds such a pair as a batch that fails and whose sources pass alone, and
# names the batch; the source clang stopped at then goes here.
ALONE = frozenset((
    "admin/gui/src/datamanager/IntercomDataManagerConnections.cpp",
    "admin/gui/src/diagnostics/DeviceDiagnosticManagerServices.cpp",
    "admin/gui/src/entries/CellPool.cpp",
    "admin/gui/src/entryobjects/AbonentSipProxySpecificObject.cpp",
    "admin/gui/src/entryobjects/AbonentVirtualSpecificObject.cpp",
    "admin/gui/src/entryobjects/IcomConnectionObject.cpp",
    "admin/gui/src/logs/LogsModel.cpp",
    "admin/gui/src/models/DevAboSlotTreeModel.cpp",
    "admin/gui/src/models/IcomConnectionsTreeModel.cpp",
    "admin/gui/src/objects/OpusAudioParametersObject.cpp",
    "orvanel_common/src/qtsupport/EnumTranslator.cpp",
    "orvanel_common/src/rest_api/Abonent.cpp",
    "orvanel_common/src/rest_api/DiagnosticInstructionTest.cpp",
    "orvanel_common/src/rest_api/DiagnosticLevelTest.cpp",
    "orvanel_common/src/rest_api/MonitorDeviceChangeNotify.cpp",
    "orvanel_common/src/rest_api/ReduState.cpp",
    "orvanel_common/src/rest_api/ServerIntercomConfig.cpp",
    "orvanel_common/src/rest_api/SessionDataNotify.cpp",
    "orvanel_common/src/rest_api/TrunkState.cpp",
    "orvanel_common/src/rest_client/ServerPoller.cpp",
    "subm_common/src/brain/NetworkState.cpp",
    "subm_common/src/brain/ServerRedundancyConfig.cpp",
    "subm_common/src/net/UdpSock.cpp",
    "subm_libmediaelem/src/buffers/AudioBufferConvert.cpp",
    "subm_libmediaelem/src/files/MediaFileStreaming.cpp",
    "subm_mediaprocgraph/src/senders/CreateRtpAudioSender.cpp",
    "subm_mediaprocgraph/src/senders/RtpAudioSenderBase.cpp",
    "subm_mediaprocgraph/src/stretch_buf/RtpStretchBufferMetrics.cpp",
))


SOURCE_DIR = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))


def batches(jobs, clang_dir):
    """The jobs grouped into batches: (name, [(source, command)], directory)
    for each run of the front end. Sources of one target, directory and
    command (less the source) share a batch, eight at most, in the order
    of their paths; a batch's name is its target's object folder and its
    number, the same in every checkout."""
    groups = {}
    out = []
    for source, command, directory, target in jobs:
        if os.path.relpath(os.path.realpath(source), SOURCE_DIR) in ALONE:
            out.append((source, [(source, command)], directory))
            continue
        key = (target, directory, tuple(None if arg == source else arg for arg in command))
        groups.setdefault(key, []).append((source, command))
    numbers = {}
    for (target, directory, _), members in sorted(groups.items(), key=lambda g: (g[0][0], min(m[0] for m in g[1]))):
        members.sort()
        for i in range(0, len(members), BATCH):
            n = numbers[target] = numbers.get(target, 0) + 1
            out.append((os.path.join(clang_dir, "clang-check", target, "batch-%d.cpp" % n), members[i:i + BATCH],
                        directory))
    return out


def batch_command(batch_file, members):
    """The first member's command with the batch's file for its source."""
    source, command = members[0]
    return [batch_file if arg == source else arg for arg in command]


def write_batch(batch_file, members):
    text = "".join('#include "%s"\n' % os.path.relpath(source, os.path.dirname(batch_file))
                   for source, _ in members)
    os.makedirs(os.path.dirname(batch_file), exist_ok=True)
    try:
        with open(batch_file, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(batch_file, "w", encoding="utf-8") as f:
        f.write(text)


def target_of(entry):
    """The object folder of an entry's target below the build folder
    ("admin/gui/CMakeFiles/admin_gui.dir"), from its output."""
    args = shlex.split(entry["command"]) if "command" in entry else list(entry["arguments"])
    output = entry.get("output") or args[args.index("-o") + 1]
    head, sep, _ = output.partition(".dir/")
    return head + ".dir" if sep else os.path.dirname(output)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    clang_dir, gcc_dir = (os.path.realpath(d) for d in sys.argv[1:3])
    workers = int(sys.argv[3]) if len(sys.argv) == 4 else os.cpu_count() or 1
    with open(os.path.join(clang_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    source_dir = SOURCE_DIR
    build_dirs = (clang_dir + os.sep, gcc_dir + os.sep)
    launcher = shutil.which("ccache")
    jobs = [(e["file"], syntax_command(e, clang_dir, gcc_dir, launcher), e["directory"], target_of(e))
            for e in entries
            if os.path.realpath(e["file"]).startswith(source_dir + os.sep)
            and not os.path.realpath(e["file"]).startswith(build_dirs)]
    runs = batches(jobs, clang_dir)
    for batch_file, members, _ in runs:
        if len(members) > 1:
            write_batch(batch_file, members)

    env = dict(os.environ, CCACHE_BASEDIR=source_dir, CCACHE_NOHASHDIR="1")

    def front_end(command, directory):
        done = subprocess.run(command, cwd=directory, env=env, capture_output=True, text=True, check=False)
        return done.returncode, done.stdout + done.stderr

    def run(batch):
        """The failures of a batch: (source, text) for each member that
        fails alone, after the batch as a whole failed."""
        batch_file, members, directory = batch
        if len(members) > 1:
            code, _ = front_end(batch_command(batch_file, members), directory)
            if code == 0:
                return [], False
        failures = []
        for source, command in members:
            code, text = front_end(command, directory)
            if code != 0:
                failures.append((source, text))
        return failures, len(members) > 1

    failed = 0
    split = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for (batch_file, members, _), (failures, was_split) in zip(runs, pool.map(run, runs)):
            if was_split and not failures:
                split.append(os.path.relpath(batch_file, clang_dir))
            for source, text in failures:
                failed += 1
                print(f"clang: {os.path.relpath(source, source_dir)}\n{text}", file=sys.stderr)
    for batch_file in split:
        print(f"clang front end: {batch_file} fails as a batch and passes source by source "
              "(names at file scope that two of its sources both declare)")
    print(f"clang front end: {len(jobs)} sources in {len(runs)} runs, {failed} failed")
    return 1 if failed or not jobs else 0


if __name__ == "__main__":
    sys.exit(main())
