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

mkdir -p "$root/$target"
set -- -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$root/$target-" "$@"
[ -f "$here/$target.dict" ] && set -- -dict="$here/$target.dict" "$@"
seeds=
[ -d "$here/seeds/$target" ] && seeds="$here/seeds/$target"
exec "$build/fuzz/$target" "$@" "$root/$target" $seeds
