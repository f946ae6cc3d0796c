#!/usr/bin/env bash
# Installs the Debian packages that are missing for building and running Tavro
# Config ("run", the default) or also for its tests ("test"). Idempotent.
# The database servers come only with "test", and are left neither enabled at
# boot nor running: the tests start private servers of their own.
# Usage: install-deps.sh [run|test]
set -euo pipefail
what=${1:-run}

run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libqt6svg6
  libgl-dev
  libbenchmark-dev librsvg2-bin
  fonts-wine fonts-dejavu-core
  libfbclient2 libmariadb3
)
test_packages=(
  clang libclang-rt-14-dev
  firebird3.0-server firebird3.0-utils
  mariadb-server mariadb-client
  iproute2
  xvfb xauth x11-utils
  dpkg-dev fakeroot file desktop-file-utils acl man-db
)
# Package and the service it brings, enabled at boot by its installation.
declare -A services=([firebird3.0-server]=firebird3.0 [mariadb-server]=mariadb)

case "$what" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

script=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
needs_root() {
  echo "install-deps: ${#missing[@]} Debian packages are missing and installing them needs root:" \
       "run  su -c '$script $what'  (or give $(id -un) sudo rights), then this command again." >&2
  exit 1
}

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo may ask for a password only where someone can type it.
  if ! command -v sudo >/dev/null || ! { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    needs_root
  fi
  as_root=(sudo)
  "${as_root[@]}" true || needs_root
fi

echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
# Keep the distribution's service start-up out of it.
policy=/usr/sbin/policy-rc.d
created_policy=0
if [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee "$policy" >/dev/null
  "${as_root[@]}" chmod +x "$policy"
  created_policy=1
fi
remove_policy() { if [ $created_policy -eq 1 ]; then "${as_root[@]}" rm -f "$policy"; fi; }
trap remove_policy EXIT
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"

# A server installed here is not left to start at boot.
# update-rc.d turns off both the SysV links and the systemd unit, also where
# systemd is not running (a container, a chroot).
disable_service() {
  local service=$1
  if [ -d /run/systemd/system ]; then
    "${as_root[@]}" systemctl disable --now --quiet "$service.service" || return
  fi
  "${as_root[@]}" update-rc.d "$service" disable >/dev/null
}
for p in "${missing[@]}"; do
  service=${services[$p]:-}
  [ -n "$service" ] || continue
  if disable_service "$service"; then
    echo "install-deps: $service is installed but neither enabled at boot nor running; the tests start their own"
  else
    echo "install-deps: could not disable $service at boot" >&2
  fi
done
