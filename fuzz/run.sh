#!/bin/sh
# Runs one fuzz target the way its long runs are made: its dictionary and
# seeds from this folder when it has them, an input length that fits its
# format, and a corpus folder outside the repository.
#
#   fuzz/run.sh <target> [seconds] [build folder] [corpus root] [libFuzzer options...]
#
# e.g. fuzz/run.sh MediaWaveFileFuzz 1800 build-fuzz /tmp/fuzz-corpus
set -eu
here=$(cd "$(dirname "$0")" && pwd)
target=$1
seconds=${2:-300}
build=${3:-build-fuzz}
root=${4:-/tmp/orv-fuzz-corpus}
[ $# -ge 4 ] && shift 4 || shift $#

case $target in
  JsonFrameFuzz) max_len=1024 ;;
  MediaWaveFileFuzz | MediaDecoderFuzz) max_len=2048 ;;
  *) max_len=4096 ;;
esac

# AddressSanitizer holds freed memory back until 256 MB of later frees have
# passed (its quarantine), so a target that allocates and frees per input
# walks through fresh pages all the time: page faults and cache misses took
# about half of the media and frame targets' time. With 16 MB a use after
# free is still caught unless more than 16 MB were freed in between (the
# usual fault uses a block soon after it was freed).
#
# Every five seconds the sanitizer's allocator hands the free pages of its
# size classes back to the system (one madvise and TLB flush per range), and
# the next inputs fault them in again: a sixth to a third of the media and
# frame targets' time, system time mostly. A fuzzer's heap stays the size of
# its inputs' working set, so it keeps them; what is detected is unchanged.
#
# Options given by the caller come later and win.
ASAN_OPTIONS="quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export ASAN_OPTIONS

mkdir -p "$root/$target"
set -- -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$root/$target-" "$@"
[ -f "$here/$target.dict" ] && set -- -dict="$here/$target.dict" "$@"
seeds=
[ -d "$here/seeds/$target" ] && seeds="$here/seeds/$target"
exec "$build/fuzz/$target" "$@" "$root/$target" $seeds
