#!/usr/bin/env bash
# Keeps the fuzzing build (README: clang, -DORV_BUILD_FUZZERS=ON) building
# while the everyday build is g++: clang warns where g++ does not (warnings
# are errors). Configures that build once in build/clang-fuzz, builds the
# fuzz target with the fewest sources (libFuzzer's and AddressSanitizer's
# runtimes linked) and checks every source of that build with clang's front
# end against the g++ folder's generated files (scripts/clang_check.py).
# Runs after scripts/build.sh, whose build/ it only reads.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
jobs=${1:-$(nproc)}
if [ ! -f build/clang-fuzz/build.ninja ]; then
  cmake -S . -B build/clang-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DORV_BUILD_FUZZERS=ON -DORV_BUILD_TESTS=OFF -DORV_BUILD_BENCHMARKS=OFF
fi
cmake --build build/clang-fuzz --parallel "$jobs" --target TestServerFrameFuzz
python3 scripts/clang_check.py build/clang-fuzz build "$jobs"
