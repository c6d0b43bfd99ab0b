#!/bin/bash
# Builds both probes and runs them one after the other on the same signals.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../build-aec-probe}
cmake -S "$here" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j4 >/dev/null
"$out/aec_probe_legacy"
"$out/aec_probe_aec3"
