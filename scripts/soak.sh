#!/usr/bin/env bash
# Soak run: the sanitizer build's client and server play one long game with 15 bots under Xvfb.
# Samples both programs' resident memory every 30 s, then stops them and reads their leak reports.
# Usage: scripts/soak.sh [build folder, default build-asan] [minutes, default 10]
# Fails when either program dies, leaks, or grows by more than 10% from the first minute's sample.
set -euo pipefail

# In a network namespace of its own where the machine allows it, so that its server on the game's
# port meets no other server or test on the same machine.
if [ -z "${VELDRUN_SOAK_NAMESPACE:-}" ] && unshare --net true 2>/dev/null; then
    exec unshare --net env VELDRUN_SOAK_NAMESPACE=1 bash "$0" "$@"
fi
[ -n "${VELDRUN_SOAK_NAMESPACE:-}" ] && ip link set lo up

build=$(realpath "${1:-build-asan}")
minutes=${2:-10}
work=$(mktemp -d /tmp/veldrun-soak.XXXXXX)
echo "soak: $minutes minutes, logs in $work"

# A small quarantine, so that resident memory reflects what the programs hold, not what the
# sanitizer keeps of what they freed.
export ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=16:malloc_context_size=20
# Leaks are judged below from the report, by whether the game's own code made them.
export LSAN_OPTIONS=suppressions=$(realpath "$(dirname "$0")")/lsan-suppressions.txt:print_suppressions=0:exitcode=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

display=:$((80 + RANDOM % 100))
while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=:$((80 + RANDOM % 100)); done
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.2; done
server=
client=
cleanup() {
    for pid in $client $server $xvfb; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

for folder in bitmaps sounds maps; do ln -s "$build/run/$folder" "$work/$folder"; done
(cd "$work" && exec "$build/bin/veldrun-server" --bind 127.0.0.1 --bots 15 \
    --score-total 1000000 --time-limit 0 --start-delay 2 >server.log 2>&1) &
server=$!
sleep 2
(cd "$work" && DISPLAY=$display SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    exec "$build/bin/veldrun" >client.out 2>&1) &
client=$!
# The window, then a few seconds for the first menu of a sanitizer build.
for _ in $(seq 60); do
    DISPLAY=$display xdotool search --name Veldrun >/dev/null 2>&1 && break
    sleep 1
done
sleep 5

export DISPLAY=$display
cursor_x=0
cursor_y=0
# The client moves its cursor by a quarter of the relative motion; it starts at the corner.
move_to() {
    xdotool mousemove_relative -- $((($1 - cursor_x) / 4)) $((($2 - cursor_y) / 4))
    cursor_x=$1
    cursor_y=$2
    sleep 0.3
}
click() {
    move_to "$1" "$2"
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.5
}
xdotool mousemove_relative -- -1000 -1000
sleep 0.3
click 400 448                         # Join
click 400 448                         # the name box
xdotool type --delay 120 soaker
xdotool key Return
click 400 480                         # the address box
xdotool type --delay 120 127.0.0.1
xdotool key Return
click 460 532                         # Connect
sleep 5
click 725 575                         # enlist with Ruk
sleep 10
if ! grep -q "game start: 1 people" "$work/server.log"; then
    import -display "$display" -window root "$work/screen.png"
    echo "soak: the client did not enter a game (see $work/server.log and $work/screen.png)"
    exit 1
fi

rss() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }
: >"$work/memory.txt"
end=$((SECONDS + minutes * 60))
first_client=
first_server=
sample=0
while [ $SECONDS -lt $end ]; do
    # Drive and shoot in bursts: forward and a turn, the gun, the right button.
    for key in w a d s; do
        xdotool keydown "$key" mousedown 1
        sleep 1.5
        xdotool keyup "$key" mouseup 1
    done
    xdotool click 3
    kill -0 "$client" 2>/dev/null || { echo "soak: the client died"; exit 1; }
    kill -0 "$server" 2>/dev/null || { echo "soak: the server died"; exit 1; }
    if [ $((SECONDS / 30)) -gt $sample ]; then
        sample=$((SECONDS / 30))
        c=$(rss "$client")
        s=$(rss "$server")
        echo "$SECONDS s client ${c} kB server ${s} kB" | tee -a "$work/memory.txt"
        if [ -z "$first_client" ] && [ $SECONDS -ge 60 ]; then
            first_client=$c
            first_server=$s
        fi
    fi
done
last_client=$(rss "$client")
last_server=$(rss "$server")

kill -TERM "$client"
client_status=0
wait "$client" || client_status=$?
client=
kill -TERM "$server"
server_status=0
wait "$server" || server_status=$?
server=

# Leak records with a frame in the game's own sources. Libraries that SDL loads and unloads again
# (the desktop bus) keep a few allocations until exit; their frames are in no module by then.
our_leaks() {
    awk '
        /^(Direct|Indirect) leak/ { if (ours) n++; ours = 0; next }
        /^ +#[1-9][0-9]* / && /\/(src|tools)\/[^ ]*\.(cpp|h):/ { ours = 1 }
        END { if (ours) n++; print n + 0 }' "$1"
}

failed=0
for program in client server; do
    status_var=${program}_status
    log=$work/$program.out
    [ "$program" = server ] && log=$work/server.log
    if [ "${!status_var}" -ne 0 ]; then
        echo "soak: the $program ended with status ${!status_var} (see $log)"
        failed=1
    fi
    if grep -q "ERROR: AddressSanitizer\|runtime error" "$log"; then
        echo "soak: the $program's sanitizer report is in $log"
        failed=1
    fi
    if [ "$(our_leaks "$log")" -gt 0 ]; then
        echo "soak: the $program leaked (see $log)"
        failed=1
    fi
done
grows() { [ "$2" -gt $(($1 + $1 / 10)) ]; }
if grows "$first_client" "$last_client"; then
    echo "soak: the client grew from $first_client kB to $last_client kB"
    failed=1
fi
if grows "$first_server" "$last_server"; then
    echo "soak: the server grew from $first_server kB to $last_server kB"
    failed=1
fi
echo "soak: client ${first_client} -> ${last_client} kB, server ${first_server} -> ${last_server} kB"
grep -c "" "$work/server.log" | xargs echo "soak: server log lines:"
[ $failed -eq 0 ] && echo "soak: passed"
exit $failed
