#!/usr/bin/env bash
# Installs what is missing, builds Tavro Config and runs every test through
# CTest: once in the normal build, then (after a minute of fuzzing the
# settings-file layer) once in build-asan under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any sanitizer report fails the run.
# Every stage runs even when an earlier one failed; the run ends with a
# summary of each and fails if any did.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" test || exit
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
asan="$root/build-asan"
reports="$asan/sanitizer-reports"

summary=()
failed=()
# stage NAME COMMAND...: runs one stage and notes its outcome and time.
stage() {
  local name=$1 start status
  shift
  echo
  echo "== test.sh: $name"
  start=$(date +%s)
  "$@"
  status=$?
  local took=$(($(date +%s) - start))
  local outcome="passed"
  if [ "$status" -ne 0 ]; then
    outcome="FAILED (exit $status)"
    failed+=("$name")
  fi
  summary+=("$(printf '%-18s %-18s %dm%02ds%s' "$name" "$outcome" $((took / 60)) $((took % 60)) "${last_line:+  $last_line}")")
  last_line=
}

# ctest, with its closing count kept for the summary.
run_ctest() {
  local log status
  log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure -j1 | tee "$log"
  status=${PIPESTATUS[0]}
  last_line=$(grep -E 'tests passed, .* failed out of' "$log" | tail -1)
  rm -f "$log"
  return "$status"
}

build() {
  cmake -S "$root" -B "$1" -G Ninja "${@:2}" >/dev/null && cmake --build "$1" -j"$jobs"
}

# Any report of the sanitizers, also from child processes, fails the stage.
sanitized_tests() {
  rm -rf "$reports" && mkdir -p "$reports"
  local status=0
  run_ctest "$asan" || status=$?
  if compgen -G "$reports/*" >/dev/null; then
    for report in "$reports"/*; do
      echo "== sanitizer report: $report"
      cat "$report"
    done
    echo "test.sh: the sanitizers reported faults (see above)" >&2
    last_line="sanitizer reports: $(ls "$reports" | wc -l); $last_line"
    [ "$status" -ne 0 ] || status=1
  fi
  return "$status"
}

# Tests of a build that failed would run stale programs.
not_built() {
  echo "test.sh: not run: its build failed" >&2
  last_line="not run: its build failed"
  return 1
}

last_line=
stage "build" build "$root/build"
if [ ${#failed[@]} -eq 0 ]; then stage "tests" run_ctest "$root/build"; else stage "tests" not_built; fi
# The settings-file layer under libFuzzer, for a bounded time, from the corpus
# kept in fuzz/corpus.
stage "fuzzing" "$root/scripts/fuzz.sh" 60
stage "sanitizer build" build "$asan" -DTAVRO_SANITIZE=ON
if [[ " ${failed[*]} " != *" sanitizer build "* ]]; then
  stage "sanitizer tests" sanitized_tests
else
  stage "sanitizer tests" not_built
fi

echo
echo "== test.sh: summary"
printf '%s\n' "${summary[@]}"
[ ${#failed[@]} -eq 0 ] || echo "test.sh: FAILED: ${failed[*]}"
echo "stages: $((${#summary[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
