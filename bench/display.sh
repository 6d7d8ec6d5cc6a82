# Sourced by the bench scripts that run the application on a display of its own:
# a private Xvfb display with trayer as its tray host.
#
#   make_work               makes $work (home, config and runtime folders) and ends
#                           the app ($app_pid), trayer and Xvfb and removes it at exit
#   make_mac DISKS          makes $work/mac: the "test" machine with DISKS more disks,
#                           with $simmac (bench/make-machine.py), Full Disk Access granted
#   grant_full_disk_access MAC  grants the simulated Mac in MAC Full Disk Access
#   start_display           starts Xvfb and trayer (their logs in $work), exports
#                           DISPLAY and sets xvfb_pid and trayer_pid. The display
#                           number is LARKSPIRE_BENCH_DISPLAY (":95") when set, else
#                           a free one; a number held by another server is never
#                           used, and the server that answers is checked to be this
#                           script's (try_display)
#   start_session_bus       starts a private session bus and exports its address
#   start_udisks            starts a private system bus with a UDisks2 daemon of its
#                           own on it and exports the bus's address
#   popover_viewable        prints the window id of the popover while it is mapped

make_work() {
  work=$(mktemp -d)
  xvfb_pid="" trayer_pid="" app_pid="" bus_pids=()
  trap bench_cleanup EXIT
  mkdir -p "$work/home" "$work/config" "$work/run"
  chmod 700 "$work/run"
}

make_mac() {
  python3 "$root/bench/make-machine.py" "$root/tools/simmac/machines/test.json" "$work/machine.json" "$1"
  "$simmac" init "$work/mac" --machine "$work/machine.json" >/dev/null
  grant_full_disk_access "$work/mac"
}

# The folder its check lists is readable: otherwise the first start's modal alert
# asking for Full Disk Access would stay open through the measurement.
grant_full_disk_access() {
  mkdir -p "$1/Library/Application Support/com.apple.TCC"
}

bench_cleanup() {
  for pid in "$app_pid" "$trayer_pid" "$xvfb_pid" "${bus_pids[@]}"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}

# try_display NUMBER: starts Xvfb on :NUMBER and answers whether it serves it. A
# number another server holds fails: Xvfb stops ("server already running") when it
# cannot listen on the number's sockets, the abstract one included, which X
# servers of other sandboxes on this host share. It tells the number on its
# -displayfd only once it listens on all of them, so a live Xvfb that told it is
# the server that its clients reach.
try_display() {
  local number=$1
  [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ] || return 1
  rm -f "$work/display-ready"
  Xvfb ":$number" -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display-ready" \
    >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 200); do
    [ -s "$work/display-ready" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ "$(tr -dc 0-9 <"$work/display-ready")" = "$number" ] && kill -0 "$xvfb_pid" 2>/dev/null &&
    DISPLAY=":$number" xwininfo -root >/dev/null 2>&1 && kill -0 "$xvfb_pid" 2>/dev/null; then
    return 0
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  return 1
}

start_display() {
  for tool in Xvfb trayer xwininfo; do
    command -v "$tool" >/dev/null || { echo "${0##*/}: $tool is missing (scripts/install-deps)" >&2; return 1; }
  done
  local number="" candidate
  if [ -n "${LARKSPIRE_BENCH_DISPLAY:-}" ]; then
    candidate=${LARKSPIRE_BENCH_DISPLAY#:}
    case "$candidate" in '' | *[!0-9]*)
      echo "${0##*/}: LARKSPIRE_BENCH_DISPLAY is a display number such as :95" >&2; return 1 ;;
    esac
    try_display "$candidate" && number=$candidate
    [ -n "$number" ] || { echo "${0##*/}: display :$candidate is in use" >&2; return 1; }
  else
    # Numbers from a random start, so that scripts started together seldom
    # try the same one; a taken one is passed over.
    candidate=$((100 + RANDOM % 800))
    for _ in $(seq 40); do
      try_display "$candidate" && { number=$candidate; break; }
      candidate=$((candidate + 1 + RANDOM % 7))
    done
    [ -n "$number" ] || { echo "${0##*/}: no free display; Xvfb said:" >&2; cat "$work/xvfb.log" >&2; return 1; }
  fi
  export DISPLAY=":$number"
  echo "${0##*/}: display $DISPLAY (Xvfb $xvfb_pid)" >&2
  trayer --edge top --align right --widthtype request --height 28 --SetDockType true \
    --transparent false >"$work/trayer.log" 2>&1 &
  trayer_pid=$!
  for _ in $(seq 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"panel": ("panel" "trayer")' && break
    sleep 0.05
  done
}

start_session_bus() {
  # Into a file: a forked daemon may keep a pipe open, and reading it would not end.
  dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 \
    --address="unix:path=$work/run/session-bus" >"$work/session-bus.out"
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p "$work/session-bus.out")
  bus_pids+=("$(sed -n 2p "$work/session-bus.out")")
}

start_udisks() {
  local daemon=/usr/libexec/udisks2/udisksd
  [ -x "$daemon" ] || { echo "${0##*/}: $daemon is missing (scripts/install-deps --comparison)" >&2; return 1; }
  # Anyone on this bus may own and call anything: it serves this run alone.
  cat >"$work/system-bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/system-bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$work/system-bus.conf" --fork --nopidfile --print-address=1 --print-pid=1 \
    >"$work/system-bus.out"
  export DBUS_SYSTEM_BUS_ADDRESS=$(sed -n 1p "$work/system-bus.out")
  bus_pids+=("$(sed -n 2p "$work/system-bus.out")")
  "$daemon" >"$work/udisksd.log" 2>&1 &
  bus_pids+=("$!")
  for _ in $(seq 200); do
    dbus-send --system --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.UDisks2 2>/dev/null | grep -q 'boolean true' &&
      return 0
    sleep 0.05
  done
  echo "${0##*/}: the UDisks2 daemon did not come up; it said:" >&2
  cat "$work/udisksd.log" >&2
  return 1
}

# The popover is the app's top-level window titled "Larkspire"; the tray icon's
# window of the same name lives inside the tray.
popover_viewable() {
  xwininfo -root -children 2>/dev/null | awk '/"Larkspire": \("larkspire" "Larkspire"\)/ && $1 ~ /^0x/ { print $1 }' |
    while read -r id; do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$id"; break; }
    done
  return 0
}
