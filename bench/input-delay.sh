#!/usr/bin/env bash
# Input delay in the running app: a D-Bus call that the app answers on its main thread
# is sent every 5 ms (bench/MainThreadPing) while the popover opens and closes ten times
# and the simulated Mac changes before each opening, and for 20 s after the last close
# (the heap's give-back of what the openings freed falls in there).
#
#   bench/input-delay.sh [BUILD_DIR] [DISKS] [PING_BUILD_DIR]   (defaults: build/, 64, BUILD_DIR)
#
# The app runs on a private virtual display with a tray host (trayer) and a private
# session bus; a second start opens the popover, Escape closes it. Before each opening a
# volume's usage changes on the simulated Mac, so the opening's refresh publishes a
# change. Prints the ping's worst, 99th percentile and median round trip. With
# LARKSPIRE_PING_SLOW_MS set, each slower trip and each opening and closing are written
# to standard error with their times (seconds since the epoch), to line them up; with
# LARKSPIRE_PING_WATCH set (to anything) as well, each slow trip lists what the app's,
# the bus daemon's, the display's and the tray's threads did in it (bench/MainThreadPing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
disks=${2:-64}
ping_build=$(cd "${3:-$build}" && pwd)
app="$build/src/larkspire"
simmac="$build/tools/simmac/simmac"
ping="$ping_build/bench/MainThreadPing"
for tool in xdotool dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "input-delay: $tool is missing" >&2; exit 1; }
done

source "$root/bench/display.sh"
make_work
make_mac "$disks"
start_display
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
export APP="$app" MAC="$work/mac" SIMMAC="$simmac" PING="$ping" XVFB_PID="$xvfb_pid" TRAYER_PID="$trayer_pid"
dbus-run-session -- bash -c '
  set -euo pipefail
  source "$0"
  "$APP" --simulate "$MAC" >/dev/null 2>&1 &
  app=$!
  trap "kill $app 2>/dev/null || true" EXIT
  sleep 20 # the disks listed, the heap given back
  # The threads to watch in slow trips: the app, the bus daemon, the display, the tray.
  [ -z "${LARKSPIRE_PING_WATCH+set}" ] ||
    export LARKSPIRE_PING_WATCH="$app,$(pgrep -P $PPID dbus-daemon | head -1),$XVFB_PID,$TRAYER_PID"
  "$PING" 100000 5 &
  ping=$!
  sleep 1
  for round in $(seq 10); do
    "$SIMMAC" set-usage "$MAC" "/Volumes/Data $round" $((round * 1000000000)) >/dev/null
    mark() { [ -z "${LARKSPIRE_PING_SLOW_MS:-}" ] || echo "$1 $(date +%s.%3N) round $round" >&2; }
    mark open
    "$APP" --simulate "$MAC" >/dev/null 2>&1 || true
    for _ in $(seq 100); do [ -n "$(popover_viewable)" ] && break; sleep 0.05; done
    sleep 1.5
    id=$(popover_viewable)
    if [ -n "$id" ]; then mark close; xdotool key Escape; fi
    sleep 1.5
  done
  # What the closings let go of goes back to the system some seconds later: the
  # pinging goes on through it.
  sleep 20
  kill -TERM "$ping"
  wait "$ping"
' "$root/bench/display.sh"
