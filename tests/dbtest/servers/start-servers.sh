#!/usr/bin/env bash
# Starts a private Firebird server and a private MariaDB server on loopback, on free ports,
# with throw-away data in STATE_DIR, and writes what the tests need to STATE_DIR/servers.env.
# Usage: start-servers.sh STATE_DIR SYSDBA_PASSWORD
#
# Firebird: STATE_DIR/firebird is a private Firebird root (configuration, security database,
# lock and temporary folders). Clients that get FIREBIRD=STATE_DIR/firebird read its
# firebird.conf, whose RemoteServicePort makes "HOST:path" reach this server, and attach
# locally through the same security database and lock folder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"

state=${1:?state folder}
sysdba_password=${2:?SYSDBA password}
fb_home=/usr/lib/x86_64-linux-gnu/firebird/3.0

# Firebird logs to a fixed folder, /var/log/firebird. As root, the servers start in a
# mount namespace of their own in which that folder is a private one, so the machine's
# log stays untouched (as another user Firebird cannot write there at all).
if [ "$(id -u)" -eq 0 ] && [ -d /var/log/firebird ] && [ -z "${TAVRO_SERVERS_NAMESPACE:-}" ] &&
   unshare --mount true 2>/dev/null; then
  TAVRO_SERVERS_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

# Leftovers of an earlier run that was killed.
"$here/stop-servers.sh" "$state"
mkdir -p "$state"
state=$(cd "$state" && pwd)
if [ -n "${TAVRO_SERVERS_NAMESPACE:-}" ]; then
  mkdir -p "$state/firebird-log"
  mount --bind "$state/firebird-log" /var/log/firebird
fi
trap 'echo "start-servers: failed; stopping what was started" >&2; "$here/stop-servers.sh" "$state"' ERR

# Everything points into the private root; the machine's own security database stays untouched.
write_firebird_conf() {
  cat > "$1/firebird.conf" <<CONF
RemoteServicePort = $2
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $1/security3.fdb
UdfAccess = None
CONF
}

start_firebird() {
  local root=$state/firebird port
  mkdir -p "$root/lock" "$root/tmp" "$root/data"
  ln -s "$fb_home/plugins" "$root/plugins"
  ln -s "$fb_home/intl" "$root/intl"
  ln -s "$fb_home/firebird.msg" "$root/firebird.msg"
  printf 'security.db = %s/security3.fdb\n{\n\tRemoteAccess = false\n}\n' "$root" > "$root/databases.conf"
  cp "$fb_home/plugins.conf" "$root/plugins.conf"
  write_firebird_conf "$root" 0
  export FIREBIRD=$root FIREBIRD_LOCK=$root/lock FIREBIRD_TMP=$root/tmp
  # The server converts UTF-8 file names to its own character set.
  export LC_ALL=C.UTF-8

  isql-fb -q -user SYSDBA <<<"create database '$root/security3.fdb'; commit;"
  isql-fb -q -user SYSDBA -i /usr/share/firebird/3.0/security.sql "$root/security3.fdb"
  isql-fb -q -user SYSDBA "$root/security3.fdb" \
    <<<"create or alter user SYSDBA password '${sysdba_password//\'/\'\'}' using plugin Srp; commit;"
  for name in teste local local-acentos; do
    isql-fb -q -user SYSDBA <<<"create database '$root/data/$name.fdb' default character set UTF8; commit;"
  done
  # A path with accents, to see it travel intact.
  mkdir -p "$root/data/operação"
  mv "$root/data/local.fdb" "$root/data/operação/cotação.fdb"
  mv "$root/data/local-acentos.fdb" "$root/data/operação/só-local.fdb"
  isql-fb -q -user SYSDBA <<<"create database '$root/data/local.fdb' default character set UTF8; commit;"

  for _ in 1 2 3; do
    port=$(free_port)
    write_firebird_conf "$root" "$port"
    setsid /usr/sbin/firebird > "$state/firebird.log" 2>&1 < /dev/null &
    echo $! > "$state/firebird.pid"
    if wait_listening "$port" "$(cat "$state/firebird.pid")"; then
      {
        echo "FIREBIRD_ROOT=$root"
        echo "FIREBIRD_PORT=$port"
        echo "FIREBIRD_DATABASE=$root/data/teste.fdb"
        echo "FIREBIRD_ACCENTED_DATABASE=$root/data/operação/cotação.fdb"
        echo "FIREBIRD_LOCAL_DATABASE=$root/data/local.fdb"
        echo "FIREBIRD_LOCAL_ACCENTED_DATABASE=$root/data/operação/só-local.fdb"
      } >> "$state/servers.env"
      return 0
    fi
    stop_pid_file "$state/firebird.pid" "$root"
  done
  cat "$state/firebird.log" >&2
  echo "start-servers: the Firebird server did not start" >&2
  return 1
}

start_mariadb() {
  local dir=$state/mariadb socket_dir port user_option=() admin
  socket_dir=$(mktemp -d /tmp/tavro-mariadb.XXXXXX)
  echo "MYSQL_SOCKET_DIR=$socket_dir" >> "$state/servers.env"
  mkdir -p "$dir"
  [ "$(id -u)" -eq 0 ] && user_option=(--user=root)
  # The server runs as whoever runs the tests, and that user administers it through the
  # socket. Grants name addresses, so the host name need not resolve; --force keeps the
  # installer from looking it up anyway (resolveip, a query to the machine's name server
  # when /etc/hosts has no line for it).
  admin=$(id -un)
  mariadb-install-db --no-defaults "${user_option[@]}" --datadir="$dir/data" --skip-test-db \
    --auth-root-authentication-method=socket --auth-root-socket-user="$admin" \
    --skip-name-resolve --force > "$dir/install.log" 2>&1 ||
    { cat "$dir/install.log" >&2; return 1; }

  for _ in 1 2 3; do
    port=$(free_port)
    setsid mariadbd --no-defaults "${user_option[@]}" --datadir="$dir/data" --port="$port" \
      --bind-address=127.0.0.1 --skip-networking=0 --socket="$socket_dir/mysqld.sock" \
      --pid-file="$dir/mariadbd.pid" --log-error="$dir/error.log" --skip-log-bin \
      --innodb-buffer-pool-size=32M --skip-name-resolve > /dev/null 2>&1 < /dev/null &
    echo $! > "$state/mariadb.pid"
    if wait_listening "$port" "$(cat "$state/mariadb.pid")"; then
      break
    fi
    stop_pid_file "$state/mariadb.pid" "$dir"
    port=
  done
  if [ -z "$port" ]; then
    cat "$dir/error.log" >&2
    echo "start-servers: the MariaDB server did not start" >&2
    return 1
  fi

  mariadb --no-defaults --default-character-set=utf8mb4 --socket="$socket_dir/mysqld.sock" -u "$admin" <<'SQL'
CREATE DATABASE tavro_teste CHARACTER SET utf8mb4;
CREATE DATABASE `operação` CHARACTER SET utf8mb4;
CREATE USER 'tavro'@'%' IDENTIFIED BY 'senha-do-tavro';
GRANT ALL PRIVILEGES ON tavro_teste.* TO 'tavro'@'%';
GRANT ALL PRIVILEGES ON `operação`.* TO 'tavro'@'%';
SQL
  {
    echo "MYSQL_PORT=$port"
    echo "MYSQL_SOCKET=$socket_dir/mysqld.sock"
    echo "MYSQL_ADMIN_USER=$admin"
    echo "MYSQL_USER=tavro"
    echo "MYSQL_PASSWORD=senha-do-tavro"
    echo "MYSQL_DATABASE=tavro_teste"
    echo "MYSQL_ACCENTED_DATABASE=operação"
  } >> "$state/servers.env"
}

: > "$state/servers.env"
(start_firebird)
start_mariadb
echo "start-servers: Firebird and MariaDB are running"
cat "$state/servers.env"
