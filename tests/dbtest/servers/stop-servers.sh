#!/usr/bin/env bash
# Stops the test servers that start-servers.sh started in STATE_DIR and removes their data.
# Usage: stop-servers.sh STATE_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"

state=${1:?state folder}
[ -d "$state" ] || exit 0
state=$(cd "$state" && pwd)

stop_pid_file "$state/firebird.pid" "$state/firebird"
stop_pid_file "$state/mariadb.pid" "$state/mariadb"
if [ -f "$state/servers.env" ]; then
  socket_dir=$(sed -n 's/^MYSQL_SOCKET_DIR=//p' "$state/servers.env")
  case "$socket_dir" in /tmp/tavro-mariadb.*) rm -rf "$socket_dir" ;; esac
fi
rm -rf "$state"
