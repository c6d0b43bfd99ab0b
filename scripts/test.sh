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
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300
