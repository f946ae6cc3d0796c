#!/usr/bin/env bash
# Tries the README's two commands the way a new user meets them: on a freshly
# bootstrapped minimal Debian 12, as root and as an ordinary user without sudo,
# with LANG unset and LANG=C.UTF-8. Packages are installed first, with the
# network; every run of the two commands then happens in a network namespace
# that has nothing but loopback, so a test that reaches beyond the servers it
# started fails there. Prints a table of exit codes, wall times and summaries.
#
# Usage, as root: scripts/fresh-check.sh [FOLDER]    (default: build-fresh)
# FOLDER/rootfs is the bootstrapped system (made anew on each run), FOLDER/logs
# the output of each step, FOLDER/results.md the table.
# FRESH_CHECK_REV (default HEAD) names the commit to try. It is read again
# before every step, so a long check tries a branch as it stands when the
# step starts; a user's clone is replaced (and so built anew) only when that
# commit has changed since the user's last step. Each row names its commit.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=${1:-$root/build-fresh}
user=tester
rev=${FRESH_CHECK_REV:-HEAD}

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-check: run this as root: it bootstraps a system and enters it with chroot and unshare." >&2
  exit 1
fi
mkdir -p "$target"
target=$(cd "$target" && pwd)
rootfs=$target/rootfs
logs=$target/logs
results=$target/results.md

say() { printf '[%(%H:%M:%S)T] fresh-check: %s\n' -1 "$*"; }

# Debian's own repositories as this machine's apt reaches them: the same
# mirror, suite by suite (the release, its updates and its security updates).
debian_sources() {
  apt-get indextargets --format '$(REPO_URI) $(CODENAME) $(ORIGIN)' 'Created-By: Packages' |
    awk '$3 == "Debian" && $2 ~ /^bookworm/ { print "deb " $1 " " $2 " main" }' | sort -u
}

bootstrap() {
  command -v debootstrap >/dev/null || apt-get install -y -qq debootstrap
  if [ -e "$rootfs" ]; then
    # Mounts live only in the namespaces below; refuse to delete through one.
    if findmnt -R -n -o TARGET "$rootfs" | grep -q .; then
      echo "fresh-check: something is mounted under $rootfs; unmount it first" >&2
      exit 1
    fi
    rm -rf --one-file-system "$rootfs"
  fi
  local sources mirror
  sources=$(debian_sources)
  mirror=$(awk '$3 == "bookworm" { print $2; exit }' <<<"$sources")
  [ -n "$mirror" ] || { echo "fresh-check: apt has no Debian 12 (bookworm) repository configured" >&2; exit 1; }
  say "bootstrapping a minimal Debian 12 from $mirror into $rootfs"
  # Downloads are kept between checks; every installation is done anew.
  mkdir -p "$target/cache/debootstrap" "$target/cache/apt"
  debootstrap --variant=minbase --cache-dir="$target/cache/debootstrap" bookworm "$rootfs" "$mirror" \
    > "$logs/debootstrap.log" 2>&1 ||
    { tail -20 "$logs/debootstrap.log" >&2; exit 1; }
  printf '%s\n' "$sources" > "$rootfs/etc/apt/sources.list"
  echo fresh > "$rootfs/etc/hostname"
  # As the installer writes it, but without a line for the host name: nothing
  # may need the host name to resolve.
  printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' > "$rootfs/etc/hosts"
  chroot "$rootfs" useradd --create-home --shell /bin/bash "$user"
  rm -f "$target"/clone-*.commit
}

# The project as committed, the way a user would have cloned it, in WHO's home;
# kept with its builds while the commit is the same.
place_clone() {
  local who=$1 home=$rootfs/root commit
  [ "$who" = root ] || home=$rootfs/home/$who
  commit=$(git -C "$root" rev-parse --short "$rev^{commit}")
  if [ "$(cat "$target/clone-$who.commit" 2>/dev/null)" != "$commit" ]; then
    rm -rf --one-file-system "$home/tavro"
    git -C "$root" archive --format=tar --prefix=tavro/ "$commit" | tar -x -C "$home"
    chroot "$rootfs" chown -R "$who:$who" "${home#"$rootfs"}/tavro"
    echo "$commit" > "$target/clone-$who.commit"
  fi
  echo "$commit"
}

# Runs a command line inside the system as USER with the given LANG ("unset"
# for none), in private mount and process namespaces, and with NET=loopback in
# a network namespace that has only loopback. Everything it left running ends
# with it; what was still running is logged.
inside() {
  local net=$1 who=$2 lang=$3 command=$4 home=/root
  [ "$who" = root ] || home=/home/$who
  local env=(HOME="$home" USER="$who" LOGNAME="$who" PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb)
  [ "$lang" = unset ] || env+=(LANG="$lang")
  local unshare=(unshare --mount --pid --fork --kill-child)
  [ "$net" = loopback ] && unshare+=(--net)
  "${unshare[@]}" bash -s -- "$rootfs" "$net" "$who" "$command" "$watcher" "${env[@]}" <<'INNER'
set -eu
rootfs=$1 net=$2 who=$3 command=$4 watcher=$5
shift 5
# The system's root is a mount point, as on a machine of its own: in a plain
# chroot, "unshare --mount" (the test launcher's private Firebird log) cannot
# set the propagation of "/" and fails.
mount --bind "$rootfs" "$rootfs"
mount -t proc proc "$rootfs/proc"
mount -t sysfs sysfs "$rootfs/sys"
mount --rbind /dev "$rootfs/dev"
mount -t tmpfs tmpfs "$rootfs/dev/shm"
mount --bind "$(dirname "$rootfs")/cache/apt" "$rootfs/var/cache/apt/archives"
if [ "$net" = loopback ]; then
  ip link set lo up
  # The resolver and the default Firebird port, watched: no test may use them.
  traffic=$(mktemp)
  echo nameserver 127.0.0.1 > "$traffic.resolv"
  touch "$rootfs/etc/resolv.conf"
  mount --bind "$traffic.resolv" "$rootfs/etc/resolv.conf"
  /usr/bin/python3 "$watcher" "$traffic" &
  watcher_pid=$!
  sleep 1
fi
status=0
chroot "$rootfs" runuser -u "$who" -- env -i "$@" bash -c "cd ~/tavro || exit 1; $command" < /dev/null || status=$?
if [ "$net" = loopback ]; then
  kill "$watcher_pid"
  wait "$watcher_pid" 2>/dev/null || true
  echo "fresh-check: traffic outside the test servers: $(wc -l < "$traffic") ($(sort "$traffic" | uniq -c | paste -sd ',' | tr -s ' '))"
fi
# Whatever the command left running; listed without starting processes, which
# would show up themselves.
for p in "$rootfs"/proc/[0-9]*; do
  [ "${p##*/}" = 1 ] && continue
  IFS= read -r -d '' name < "$p/cmdline" 2>/dev/null || true
  [ -n "${name:-}" ] && echo "fresh-check: still running after the command: $name"
  name=
done
exit $status
INNER
}

# The window counts as opened when the process that run.sh became still runs
# five seconds later. Its name is read from comm: the program makes itself
# non-dumpable, and then only root may read its /proc/PID/exe.
window_check='QT_QPA_PLATFORM=offscreen ./scripts/run.sh & pid=$!
while kill -0 $pid 2>/dev/null; do
  if [[ $(cat /proc/$pid/comm 2>/dev/null) == tavro_conf ]]; then
    sleep 5
    if kill -0 $pid 2>/dev/null; then echo "run.sh: the window is open"; kill $pid; wait $pid; exit 0; fi
  fi
  sleep 1
done
wait $pid'

# Listens where a test should never go: the name server and 127.0.0.1:3050.
watcher=$target/watch-traffic.py
cat > "$watcher" <<'PY'
import select, socket, sys
log = open(sys.argv[1], "a", buffering=1)
dns = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
dns.bind(("127.0.0.1", 53))
firebird = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
firebird.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
firebird.bind(("127.0.0.1", 3050))
firebird.listen(16)
while True:
    for s in select.select([dns, firebird], [], [])[0]:
        if s is dns:
            packet, peer = s.recvfrom(512)
            # No such name, at once.
            s.sendto(packet[:2] + b"\x81\x83" + packet[4:6] + bytes(6) + packet[12:], peer)
            query = packet[12:]
            labels, i = [], 0
            while i < len(query) and query[i]:
                labels.append(query[i + 1:i + 1 + query[i]].decode(errors="replace"))
                i += 1 + query[i]
            log.write("DNS " + ".".join(labels) + "\n")
        else:
            s.accept()[0].close()
            log.write("connection to 127.0.0.1:3050\n")
PY

rows=()
# step NAME NET USER LANG COMMAND: runs a command, logs it and adds a row.
step() {
  local name=$1 net=$2 who=$3 lang=$4 command=$5 log start status=0 seconds summary commit
  log=$logs/$(printf '%02d' $((${#rows[@]} + 1)))-$who-$lang-${name//[^a-z.-]/_}.log
  commit=$(place_clone "$who")
  say "$name: as $who, LANG $lang, network: $net, commit $commit"
  start=$(date +%s)
  inside "$net" "$who" "$lang" "$command" > "$log" 2>&1 || status=$?
  seconds=$(($(date +%s) - start))
  summary=$(summarise "$log")
  say "$name: exit $status after $((seconds / 60))m$((seconds % 60))s; $summary"
  rows+=("| $name | $commit | $who | $lang | $net | $status | $((seconds / 60))m$(printf '%02d' $((seconds % 60)))s | $summary |")
  write_table
}

# The lines of a log that tell its outcome: test.sh's closing summary, the
# window check, the install step's message, leftovers.
summarise() {
  local log=$1 text
  text=$( { sed -n '/^== test\.sh: summary/,$p' "$log" | tail -n +2 | grep -v -e '^test\.sh: FAILED' -e '^fresh-check: '
            grep -E '^run\.sh: the window is open|^install-deps: |^fresh-check: |^tavro_conf: ' "$log"; } |
         sed -E -e 's/ {2,}/ /g' -e 's/\|/\\|/g' | paste -sd ';' | sed 's/;/; /g')
  [ -n "$text" ] || text=$(tail -1 "$log" | sed 's/|/\\|/g')
  echo "$text"
}

write_table() {
  {
    echo "| step | commit | user | LANG | network | exit | wall time | outcome |"
    echo "|---|---|---|---|---|---|---|---|"
    printf '%s\n' "${rows[@]}"
  } > "$results"
}

packages_installed() {
  chroot "$rootfs" dpkg-query -W -f='${db:Status-Status}\n' | grep -c '^installed$'
}

# Start links of the database services: systemd's wants and SysV's S links.
services_enabled() {
  local found
  found=$(cd "$rootfs/etc" && { ls systemd/system/*.wants; ls rc[2-5].d | grep '^S'; } 2>/dev/null |
          grep -iE 'firebird|mariadb|mysql' | sort -u | paste -sd ' ')
  echo "${found:-none}"
}

rm -rf "$logs" && mkdir -p "$logs"
rows=()
bootstrap
base=$(packages_installed)
say "base system: $base packages"

# Installing: an ordinary user without sudo is told what to do; root installs.
step "run.sh, no sudo" network "$user" C.UTF-8 './scripts/run.sh'
step "run.sh, installs" network root C.UTF-8 "$window_check"
run_packages=$(packages_installed)
step "install-deps.sh test" network root C.UTF-8 './scripts/install-deps.sh test'
test_packages=$(packages_installed)
say "packages: base $base, after run.sh $run_packages, after the test dependencies $test_packages; database services enabled: $(services_enabled)"

# The rows most likely to fail first: a second row of a user reuses that
# user's builds when the commit is the same.
step "test.sh" loopback root C.UTF-8 './scripts/test.sh'
step "test.sh" loopback "$user" unset './scripts/test.sh'
for who in root "$user"; do
  step "run.sh" loopback "$who" unset "$window_check"
  step "run.sh" loopback "$who" C.UTF-8 "$window_check"
done
step "test.sh" loopback root unset './scripts/test.sh'
step "test.sh" loopback "$user" C.UTF-8 './scripts/test.sh'

{
  echo
  echo "Packages: $base in the base system, $((run_packages - base)) added by run.sh, $((test_packages - run_packages)) more for the tests."
  echo "Database services enabled at boot after installing: $(services_enabled)."
} >> "$results"
echo
cat "$results"
