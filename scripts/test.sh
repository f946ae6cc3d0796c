#!/usr/bin/env bash
# Installs what is missing, builds Tavro Config and runs every test through
# CTest: once in the normal build, then (after a minute of fuzzing the
# settings-file layer) once in build-asan under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build" -j2
ctest --test-dir "$root/build" --output-on-failure

# The settings-file layer under libFuzzer, for a bounded time, from the corpus
# kept in fuzz/corpus.
"$root/scripts/fuzz.sh" 60

asan="$root/build-asan"
cmake -S "$root" -B "$asan" -G Ninja -DTAVRO_SANITIZE=ON >/dev/null
cmake --build "$asan" -j2
reports="$asan/sanitizer-reports"
rm -rf "$reports" && mkdir -p "$reports"
asan_status=0
ctest --test-dir "$asan" --output-on-failure || asan_status=$?
if compgen -G "$reports/*" >/dev/null; then
  for report in "$reports"/*; do
    echo "== sanitizer report: $report"
    cat "$report"
  done
  echo "FAIL: the sanitizers reported faults (see above)" >&2
  exit 1
fi
[ "$asan_status" -eq 0 ] || exit "$asan_status"
