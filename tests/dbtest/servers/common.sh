# Shared by the scripts that start and stop the test servers.

# A TCP port on loopback that nothing listens on now.
free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 40000))
    if ! ss -Htln "sport = :$port" | grep -q .; then
      echo "$port"
      return 0
    fi
  done
  echo "no free port found" >&2
  return 1
}

# Waits until the process listens on the port, or has died, or time runs out. Another
# program that took the same port meanwhile does not count.
wait_listening() {
  local port=$1 pid=$2
  for _ in $(seq 1 300); do
    ss -Htlnp "sport = :$port" | grep -q "pid=$pid," && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Stops the process in the pid file if it is still the one we started: its command line
# or environment names our folder, so a recycled pid is left alone.
stop_pid_file() {
  local pid_file=$1 marker=$2 pid
  [ -f "$pid_file" ] || return 0
  pid=$(cat "$pid_file")
  if [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] &&
     cat "/proc/$pid/cmdline" "/proc/$pid/environ" 2>/dev/null | tr '\0' '\n' | grep -qF "$marker"; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$pid_file"
}
