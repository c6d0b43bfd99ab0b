#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. With --demo
# (or any other --demo-... option) it builds the program and the loopback
# test server only and starts the program against that stand-in, from a
# demo folder of its own (scripts/demo.py says what it holds).
# ORV_BUILD_DIR names the build folder (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for arg in "$@"; do
  if [[ "$arg" == --demo* ]]; then
    bash scripts/build.sh orvanel-admin orv_test_server
    exec python3 scripts/demo.py "$@"
  fi
done
bash scripts/build.sh
exec "./${ORV_BUILD_DIR:-build}/admin/gui/orvanel-admin" "$@"
