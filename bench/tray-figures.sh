#!/usr/bin/env bash
# Start to tray icon: how long after its start the application's icon is painted in
# a tray host (trayer) on a private virtual display, over several starts; with
# "udiskie", each round also times udiskie (Debian's package, --tray --no-automount)
# on the same display, the two taking turns at going first.
#
#   bench/tray-figures.sh [BUILD_DIR] [ROUNDS] [udiskie]     (defaults: build/, 10)
#
# Each start runs on the same simulated Mac folder (made once with the demo machine,
# so a start upgrades its tool links as a later start of the app does), a settings
# file of its own and a private session bus, as on a desktop; with "udiskie" a private
# system bus with its own UDisks2 daemon too, which both programs see. The time counts
# from just before the process starts to the first moment the program's icon window
# inside trayer's panel shows its picture on the screen (bench/TrayIconPainted reads
# the window tree and the pixels under the icon every millisecond or so): what the
# user sees, not the window's mapping (the moment the docked window was first seen is
# printed beside it). Prints each round and the medians in milliseconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-10}
peer=${3:-}
app="$build/src/larkspire"
simmac="$build/tools/simmac/simmac"
painted="$build/bench/TrayIconPainted"
case "$peer" in
  "") ;;
  udiskie) "$root/scripts/install-deps" --comparison ;;
  *) echo "${0##*/}: the only program to compare with is udiskie" >&2; exit 2 ;;
esac

source "$root/bench/display.sh"
make_work
"$simmac" init "$work/mac" --machine demo >/dev/null
grant_full_disk_access "$work/mac"

start_display
start_session_bus
if [ -n "$peer" ]; then start_udisks; fi

# time_start NAME ICON_NAME COMMAND...: prints the milliseconds to the painted icon.
time_start() {
  local name=$1 icon=$2 start shown="" docked watcher
  shift 2
  # The watcher is up before the program starts.
  "$painted" "$icon" 30 >"$work/$name.painted" &
  watcher=$!
  sleep 0.2
  start=$(date +%s%N)
  env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" \
    QT_QPA_PLATFORM=xcb "$@" >"$work/$name.log" 2>&1 &
  app_pid=$!
  wait "$watcher" && read -r shown docked <"$work/$name.painted"
  kill "$app_pid" 2>/dev/null || true
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  if [ -z "$shown" ]; then
    echo "tray-figures: $name showed no painted icon; it said:" >&2
    cat "$work/$name.log" >&2
    return 1
  fi
  echo "$(( (shown - start) / 1000000 )) $(( (docked - start) / 1000000 ))"
}

# The middle value; of an even count, the mean of the middle two.
median() {
  sort -n | awk '{ a[NR] = $1 } END { if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

ours=() theirs=() ours_docked=() theirs_docked=()
# run_ours / run_theirs: one start, its painted and docked times added to the lists.
run_ours() {
  local t
  t=$(time_start larkspire Larkspire "$app" --simulate "$work/mac")
  ours+=("${t% *}") ours_docked+=("${t#* }")
}
run_theirs() {
  local t
  t=$(time_start udiskie udiskie udiskie --tray --no-automount)
  theirs+=("${t% *}") theirs_docked+=("${t#* }")
}
for round in $(seq "$rounds"); do
  if [ -z "$peer" ]; then
    run_ours
    echo "round $round: painted ${ours[-1]} ms (docked ${ours_docked[-1]} ms)"
    continue
  fi
  if [ $((round % 2)) -eq 1 ]; then
    run_ours
    run_theirs
  else
    run_theirs
    run_ours
  fi
  echo "round $round: Larkspire painted ${ours[-1]} ms (docked ${ours_docked[-1]}), udiskie ${theirs[-1]} ms (docked ${theirs_docked[-1]})"
done
ours_median=$(printf '%s\n' "${ours[@]}" | median)
echo "start to painted tray icon, median of $rounds: ${ours_median} ms (docked: $(printf '%s\n' "${ours_docked[@]}" | median) ms)"
if [ -n "$peer" ]; then
  theirs_median=$(printf '%s\n' "${theirs[@]}" | median)
  echo "udiskie, median of $rounds: ${theirs_median} ms (docked: $(printf '%s\n' "${theirs_docked[@]}" | median) ms)"
  awk -v a="$ours_median" -v b="$theirs_median" 'BEGIN { printf "Larkspire / udiskie: %.2f\n", a / b }'
fi
