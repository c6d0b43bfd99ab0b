#!/usr/bin/env bash
# Installs what is missing, builds everything, lints the QML and runs every
# test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 scripts/check_layers.py
python3 scripts/check_namespaces.py
bash scripts/build.sh
# qmllint over every QML module (qmllint ends non-zero on any warning).
cmake --build build --target all_qmllint
bash scripts/clang-fuzz.sh
export QT_QPA_PLATFORM=offscreen
# One test more than there are cores: many tests spend part of their time
# waiting on another process (the test server, the program under Xvfb, the
# reader of its screen), and on two cores three tests at a time finished
# the suite sooner than two.
ctest --test-dir build --output-on-failure --parallel "$(($(nproc) + 1))" --timeout 300
