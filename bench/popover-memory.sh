#!/usr/bin/env bash
# The popover's memory in the running app: resident memory of a fresh app on a
# machine with many disks before any opening, after the first, after ten, and
# after a quiet minute with the popover closed.
#
#   bench/popover-memory.sh [BUILD_DIR] [DISKS] [IDLE_SECONDS]   (defaults: build/, 256, 60)
#
# The app runs on a private virtual display with a tray host (trayer) and no
# session bus; a second start opens the popover (the first instance shows it),
# Escape closes it. Each opening waits until the popover window is viewable and
# then a second for its sections, each close a second.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
disks=${2:-256}
idle=${3:-60}
app="$build/src/larkspire"
simmac="$build/tools/simmac/simmac"
command -v xdotool >/dev/null || { echo "popover-memory: xdotool is missing" >&2; exit 1; }

source "$root/bench/display.sh"
make_work
make_mac "$disks"
start_display
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS
"$app" --simulate "$work/mac" >"$work/app.log" 2>&1 &
app_pid=$!

rss() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status"; }
# Settled: the disks listed and the heap trimmed after them.
sleep 20
echo "before any opening     $(rss) MB"
for round in $(seq 10); do
  "$app" --simulate "$work/mac" >/dev/null 2>&1 || true
  for _ in $(seq 100); do [ -n "$(popover_viewable)" ] && break; sleep 0.05; done
  sleep 1
  id=$(popover_viewable)
  if [ -n "$id" ]; then xdotool key Escape; fi
  sleep 1
  if [ "$round" = 1 ]; then echo "after one opening      $(rss) MB"; fi
done
echo "after ten openings     $(rss) MB"
sleep "$idle"
echo "after ${idle} s closed      $(rss) MB"
