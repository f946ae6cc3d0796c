#!/usr/bin/env bash
# Installs what is missing for building and running Tavro Config (not the
# test servers), builds it and opens its window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
echo "run.sh: configuring the build in $root/build"
cmake -S "$root" -B "$root/build" -G Ninja >/dev/null
echo "run.sh: building tavro_conf"
cmake --build "$root/build" -j"$(nproc)" --target tavro_conf
exe_dir="$root/build/src/app"
mkdir -p "$exe_dir/ini"
# A chosen Qt platform (offscreen, for one) needs no display.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "tavro_conf: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
echo "run.sh: opening the window"
exec "$exe_dir/tavro_conf"
