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
source that leans on the header for an include of its own fails here.
Each command runs through ccache when it is installed, as the builds do:
a source whose text, flags and headers are unchanged since a check that
passed is answered from the cache (with its diagnostics), so a second
checkout checks only what differs; a failing check is never cached. The
cache's base directory is the source tree (and the working directory is
left out of its keys), so a checkout in another folder finds the same
entries. Nothing else is written."""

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


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    clang_dir, gcc_dir = (os.path.realpath(d) for d in sys.argv[1:3])
    workers = int(sys.argv[3]) if len(sys.argv) == 4 else os.cpu_count() or 1
    with open(os.path.join(clang_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    source_dir = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    build_dirs = (clang_dir + os.sep, gcc_dir + os.sep)
    launcher = shutil.which("ccache")
    jobs = [(e["file"], syntax_command(e, clang_dir, gcc_dir, launcher), e["directory"])
            for e in entries
            if os.path.realpath(e["file"]).startswith(source_dir + os.sep)
            and not os.path.realpath(e["file"]).startswith(build_dirs)]

    env = dict(os.environ, CCACHE_BASEDIR=source_dir, CCACHE_NOHASHDIR="1")

    def run(job):
        source, command, directory = job
        done = subprocess.run(command, cwd=directory, env=env, capture_output=True, text=True, check=False)
        return source, done.returncode, done.stdout + done.stderr

    failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for source, code, text in pool.map(run, jobs):
            if code != 0:
                failed += 1
                print(f"clang: {os.path.relpath(source, source_dir)}\n{text}", file=sys.stderr)
    print(f"clang front end: {len(jobs)} sources, {failed} failed")
    return 1 if failed or not jobs else 0


if __name__ == "__main__":
    sys.exit(main())
