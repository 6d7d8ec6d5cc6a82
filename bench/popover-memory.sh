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
for tool in Xvfb trayer xwininfo xdotool; do
  command -v "$tool" >/dev/null || { echo "popover-memory: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid="" trayer_pid="" app_pid=""
cleanup() {
  for pid in "$app_pid" "$trayer_pid" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/home" "$work/config" "$work/run"
chmod 700 "$work/run"
python3 - "$root/tools/simmac/machines/test.json" "$work/machine.json" "$disks" <<'PY'
import json, sys, uuid
machine = json.load(open(sys.argv[1]))
def u():
    return str(uuid.uuid4()).upper()
def volume(name, fs, used, mounted):
    v = {"name": name, "uuid": u(), "fileSystem": fs, "used": used}
    if not mounted:
        v["autoMount"] = False
    return v
for i in range(int(sys.argv[3])):
    efi = volume("EFI", "msdos", 0, False)
    efi["mountable"] = False
    machine["disks"].append({
        "label": f"bench-disk-{i}", "bus": "USB" if i % 2 else "Thunderbolt", "mediaName": f"Drive {i}",
        "vendor": "Vendor", "size": 1000204886016, "scheme": "GUID_partition_scheme",
        "partitions": [
            {"content": "EFI", "size": 209715200, "diskUUID": u(), "volume": efi},
            {"content": "Apple_APFS", "size": 700000000000, "diskUUID": u(),
             "container": {"uuid": u(), "volumes": [volume(f"System {i}", "apfs", 9000000000, False),
                                                    volume(f"Data {i}", "apfs", 120000000000, True),
                                                    volume(f"Work {i}", "apfs", 5000000000, True)]}},
            {"content": "Microsoft Basic Data", "size": 299995054080, "diskUUID": u(),
             "volume": volume(f"Photos {i}", "exfat", 100000000000, True)}]})
json.dump(machine, open(sys.argv[2], "w"))
PY
"$simmac" init "$work/mac" --machine "$work/machine.json" >/dev/null

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=$display
for _ in $(seq 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done
trayer --edge top --align right --widthtype request --height 28 --SetDockType true \
  --transparent false >"$work/trayer.log" 2>&1 &
trayer_pid=$!
sleep 1

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS
"$app" --simulate "$work/mac" >"$work/app.log" 2>&1 &
app_pid=$!

rss() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$app_pid/status"; }
popover_viewable() {
  xwininfo -root -children 2>/dev/null | awk '/"Larkspire": \("larkspire" "Larkspire"\)/ && $1 ~ /^0x/ { print $1 }' |
    while read -r id; do
      xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && { echo "$id"; break; }
    done
}
# Settled: the disks listed and the heap trimmed after them.
sleep 20
echo "before any opening     $(rss) MB"
for round in $(seq 10); do
  "$app" --simulate "$work/mac" >/dev/null 2>&1 || true
  for _ in $(seq 100); do [ -n "$(popover_viewable || true)" ] && break; sleep 0.05; done
  sleep 1
  id=$(popover_viewable || true)
  if [ -n "$id" ]; then xdotool key --window "$id" Escape; fi
  sleep 1
  if [ "$round" = 1 ]; then echo "after one opening      $(rss) MB"; fi
done
echo "after ten openings     $(rss) MB"
sleep "$idle"
echo "after ${idle} s closed      $(rss) MB"
