# Shell helpers of the scripts that run snmpsim on 127.0.0.1 (sourced). snmpsim_start WORK PORT...: serves
# WORK/data (made by stellwark-snmprec) on 127.0.0.1 at the ports, and waits until they are bound;
# snmpsim_stop ends it.
snmpsim_pid=

snmpsim_start() {
  local work=$1
  shift
  command -v snmpsimd >/dev/null || { echo "snmpsimd is not installed: run scripts/setup" >&2; return 1; }
  mkdir -p "$work/cache"
  local args=(--data-dir="$work/data" --cache-dir="$work/cache" --logging-method=null
              --variation-modules-dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)")
  local port
  for port in "$@"; do args+=(--agent-udpv4-endpoint=127.0.0.1:"$port"); done
  if [ "$(id -u)" -eq 0 ]; then
    # snmpsim gives up root: the unprivileged user reads the data and writes its cache.
    chmod 755 "$work" "$work/data"
    chmod 644 "$work"/data/*
    chown nobody:nogroup "$work/cache"
    args+=(--process-user=nobody --process-group=nogroup)
  fi
  snmpsimd "${args[@]}" >/dev/null 2>&1 &
  snmpsim_pid=$!
  local hex tries
  for port in "$@"; do
    hex=$(printf '%04X' "$port")
    for tries in $(seq 300); do
      grep -q ":$hex " /proc/net/udp && break
      kill -0 "$snmpsim_pid" 2>/dev/null || { echo "snmpsimd did not start (port $port taken?)" >&2; return 1; }
      sleep 0.1
    done
    grep -q ":$hex " /proc/net/udp || { echo "snmpsimd did not open port $port within 30 s" >&2; return 1; }
  done
}

snmpsim_stop() {
  if [ -n "$snmpsim_pid" ]; then
    kill "$snmpsim_pid" 2>/dev/null || true
    wait "$snmpsim_pid" 2>/dev/null || true
    snmpsim_pid=
  fi
}
