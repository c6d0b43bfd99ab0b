#!/usr/bin/env bash
# The README's test command as CI runs it, on a few cores: a fresh clone of
# <revision> in <folder>/<name>, the command pinned to <cores> (taskset), the
# compiler cache in <cache folder> (empty for a cold run; the folder a first
# run filled for a second clone). Prints the wall time, the CPU-seconds of
# the build's steps from Ninja's log, the compiler cache's hits and the
# tests' own seconds, and keeps the whole output in <folder>/<name>.log.
#
#   bench/build/test-command-on-cores.sh <revision> <cores> <cache folder> <folder> <name>
#
# Compare two revisions side by side by starting two runs at once on
# disjoint cores (0,1 and 2,3), each with a cache folder of its own; the
# machine's other cores should be idle.
set -euo pipefail
if [ $# -ne 5 ]; then
  sed -n '2,13p' "$0"
  exit 2
fi
revision=$1 cores=$2 cache=$3 folder=$4 name=$5
source_repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
mkdir -p "$folder" "$cache"
clone="$folder/$name"
rm -rf "$clone"
git clone -q "$source_repo" "$clone"
git -C "$clone" checkout -q "$revision"
log="$folder/$name.log"
export CCACHE_DIR="$cache" CI=true
ccache -z >/dev/null
start=$(date +%s)
status=0
(cd "$clone" && taskset -c "$cores" bash .ci/run) >"$log" 2>&1 || status=$?
end=$(date +%s)
echo "revision $(git -C "$clone" rev-parse --short HEAD) on cores $cores, exit $status"
echo "wall: $(( (end - start) / 60 )) min $(( (end - start) % 60 )) s"
python3 - "$clone/build/.ninja_log" "$clone/build/clang-fuzz/.ninja_log" <<'PY'
import os, sys
for path in sys.argv[1:]:
    if not os.path.exists(path):
        continue
    steps = {}
    for line in open(path):
        if line.startswith('#'):
            continue
        start, end, _, output, _ = line.rstrip('\n').split('\t')
        steps[output] = (int(end) - int(start)) / 1000
    print("%s: %d steps, CPU-s %.0f" % (os.path.relpath(path, os.path.dirname(sys.argv[1]) + '/..'),
                                         len(steps), sum(steps.values())))
PY
ccache -s | grep -E "Hits|Misses" | head -2
grep -E "^Total Test time|tests passed" "$log" || true
python3 - "$log" <<'PY'
import re, sys
total = sum(float(m.group(1)) for m in re.finditer(r'(?:Passed|Failed|Not Run)\s+([0-9.]+) sec', open(sys.argv[1]).read()))
print("tests' own seconds: %.0f" % total)
PY
