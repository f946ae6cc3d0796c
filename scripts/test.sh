#!/usr/bin/env bash
# Installs what is missing, builds Tavro Config and runs every test through CTest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
cmake --build "$root/build"
ctest --test-dir "$root/build" --output-on-failure
