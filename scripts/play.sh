#!/usr/bin/env bash
# Starts a local game server with bots (when it is built), then the client in its run folder.
set -euo pipefail

build="${1:-build}"
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/$build/bin"
run="$root/$build/run"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "veldrun: no display found: set DISPLAY (for example run under Xvfb) to play" >&2
  exit 1
fi

server_pid=""
if [ -x "$bin/veldrun-server" ]; then
  "$bin/veldrun-server" --bind 127.0.0.1 --bots 7 --map "$run/maps/VK00.map" &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
  echo "Local server started on 127.0.0.1 with bots: join it from the menu."
fi

mkdir -p "$run"
cd "$run"
"$bin/veldrun"
