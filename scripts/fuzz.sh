#!/usr/bin/env bash
# Builds the fuzzer of the settings-file layer with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) and runs it for the given
# number of seconds (default 60), starting from the corpus kept in fuzz/corpus.
# New inputs go to build-fuzz/corpus; a failing input is saved in build-fuzz/
# and the run fails. A longer run: ./scripts/fuzz.sh 3600
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build="$root/build-fuzz"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"
mkdir -p "$build/corpus"
"$build/settings_file_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus" "$root/fuzz/corpus"
