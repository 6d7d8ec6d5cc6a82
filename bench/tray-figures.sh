#!/usr/bin/env bash
# Start to tray icon: how long after its start the application's icon is embedded in
# a tray host (trayer) on a private virtual display, over several starts.
#
#   bench/tray-figures.sh [BUILD_DIR] [ROUNDS]     (defaults: build/, 10)
#
# Each start runs on the same simulated Mac folder (made once with the demo machine,
# so a start upgrades its tool links as a later start of the app does), a settings
# file of its own and no session bus. The time counts from just before the process
# starts to the first moment the window tree shows an icon window named "Larkspire"
# inside trayer's panel (the tree is read every few milliseconds). Prints each round
# and the median in milliseconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-10}
app="$build/src/larkspire"
simmac="$build/tools/simmac/simmac"

source "$root/bench/display.sh"
make_work
"$simmac" init "$work/mac" --machine demo >/dev/null

start_display

# The icon's window is a child of trayer's panel; the popover, a top-level window
# of the same name, is not opened.
icon_embedded() {
  xwininfo -root -tree 2>/dev/null | awk '
    /"panel": \("panel" "trayer"\)/ { depth = match($0, /[^ ]/); inside = 1; next }
    inside && match($0, /[^ ]/) <= depth { inside = 0 }
    inside && /"Larkspire"/ { found = 1 }
    END { exit found ? 0 : 1 }'
}

times=()
for round in $(seq "$rounds"); do
  start=$(date +%s%N)
  env -u DBUS_SESSION_BUS_ADDRESS HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb "$app" --simulate "$work/mac" \
    >"$work/app.log" 2>&1 &
  app_pid=$!
  shown=""
  for _ in $(seq 2000); do
    if icon_embedded; then shown=$(date +%s%N); break; fi
    kill -0 "$app_pid" 2>/dev/null || break
  done
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  if [ -z "$shown" ]; then
    echo "tray-figures: round $round showed no icon; the app said:" >&2
    cat "$work/app.log" >&2
    exit 1
  fi
  ms=$(( (shown - start) / 1000000 ))
  times+=("$ms")
  echo "round $round: ${ms} ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
echo "start to tray icon, median of $rounds: ${median} ms"
