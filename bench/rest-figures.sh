#!/usr/bin/env bash
# The application at rest: threads, threads started and ended, context switches,
# main-thread wake-ups and CPU time over a stretch of time, with two saved shares
# that are kept mounted (so the keep-alive sweep runs every 30 seconds).
#
#   bench/rest-figures.sh [BUILD_DIR] [SECONDS]     (defaults: build/, 60)
#   LARKSPIRE_REST_PLATFORM=offscreen bench/rest-figures.sh …   (no display)
#
# The app runs as a user runs it, on X11 with a tray: a private Xvfb display with
# trayer (bench/display.sh), or offscreen with LARKSPIRE_REST_PLATFORM=offscreen;
# on a fresh simulated Mac (the "test" machine) and a private session bus, with
# a settings file of its own. Memory is read as resident (RSS, with its anonymous
# and file-backed parts) and proportional (PSS: shared pages divided among the
# processes that map them) at the end (LARKSPIRE_REST_SMAPS=FILE keeps the
# process's /proc smaps there). The figures start after
# a warm-up (LARKSPIRE_REST_WARMUP seconds, default 45: the shares mounted and
# one sweep done). LARKSPIRE_REST_DISKS=N adds N external disks shaped as the
# benchmarks' (an EFI partition, an APFS container with three volumes, an exFAT
# partition each) to the machine. LARKSPIRE_REST_MACHINE=demo runs on the demo
# machine instead, with its two guest shares (office-server's SMB "Public" and
# media-server's NFS export of movies) kept mounted. LARKSPIRE_REST_SECOND_START=1 starts
# the app a second time halfway through the warm-up, as a user who runs it again does (it
# opens the running one's popover and exits). Task lists are sampled every 20 ms from the
# start (the most threads counts the warm-up too), so a thread that lives
# shorter than that can be missed; its context switches are counted all the same
# when the process's own counters are read at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
seconds=${2:-60}
warmup=${LARKSPIRE_REST_WARMUP:-45}
app="$build/src/larkspire"
simmac="$build/tools/simmac/simmac"
for program in "$app" "$simmac"; do
  [ -x "$program" ] || { echo "rest-figures: $program is not built" >&2; exit 1; }
done

platform=${LARKSPIRE_REST_PLATFORM:-xcb}
case "$platform" in
  xcb | offscreen) ;;
  *) echo "rest-figures: LARKSPIRE_REST_PLATFORM is xcb or offscreen" >&2; exit 2 ;;
esac
source "$root/bench/display.sh"
make_work
machine_name=${LARKSPIRE_REST_MACHINE:-test}
case "$machine_name" in
  test | demo) ;;
  *) echo "rest-figures: LARKSPIRE_REST_MACHINE is test or demo" >&2; exit 2 ;;
esac
machine=$machine_name
if [ -n "${LARKSPIRE_REST_DISKS:-}" ]; then
  machine="$work/machine.json"
  python3 "$root/bench/make-machine.py" "$root/tools/simmac/machines/$machine_name.json" "$machine" "$LARKSPIRE_REST_DISKS"
fi
"$simmac" init "$work/mac" --machine "$machine" >/dev/null
grant_full_disk_access "$work/mac"
if [ "$platform" = xcb ]; then start_display; fi

# Two shares kept mounted that need no password: a guest share (SMB) and an NFS
# export of the machine's servers.
python3 - "$work/config/com.tarnwick.larkspire.plist" "$machine_name" <<'PY'
import json, plistlib, sys, uuid
def share(name, server, path, protocol):
    return {"id": str(uuid.uuid4()).upper(), "name": name, "server": server, "sharePath": path,
            "username": "", "mountAtLogin": True, "keepMounted": True, "shareProtocol": protocol,
            "readOnly": False, "softMount": False, "secure": True}
if sys.argv[2] == "demo":
    shares = [share("Public", "office-server.local", "Public", "smb"),
              share("Movies", "media-server.local", "srv/nfs/movies", "nfs")]
else:
    shares = [share("Public", "nas.local", "Public", "smb"), share("Media", "files.local", "export/media", "nfs")]
with open(sys.argv[1], "wb") as f:
    plistlib.dump({"larkspire_networkShares_v1": json.dumps(shares).encode(), "keepAliveEnabled": True}, f)
PY

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=$platform
dbus-run-session -- python3 - "$app" "$work/mac" "$warmup" "$seconds" "$platform" <<'PY'
import os, signal, subprocess, sys, time

app, mac, warmup, seconds, platform = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4]), sys.argv[5]
proc = subprocess.Popen([app, "--simulate", mac], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
pid = proc.pid
tick = os.sysconf("SC_CLK_TCK")

def tasks():
    try:
        return set(int(t) for t in os.listdir(f"/proc/{pid}/task"))
    except FileNotFoundError:
        return set()

def switches(tid):
    counts = {}
    try:
        with open(f"/proc/{pid}/task/{tid}/status") as f:
            for line in f:
                key, _, value = line.partition(":")
                if key in ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches"):
                    counts[key] = int(value)
    except (FileNotFoundError, ProcessLookupError):
        return None
    return counts

def cpu_seconds():
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick

def status(key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return -1

most_overall = 0
warm_started = time.monotonic()
warm_until = warm_started + warmup
second_start = os.environ.get("LARKSPIRE_REST_SECOND_START") == "1"
while time.monotonic() < warm_until and proc.poll() is None:
    most_overall = max(most_overall, len(tasks()))
    if second_start and time.monotonic() >= warm_started + warmup / 2:
        second_start = False
        second = subprocess.Popen([app, "--simulate", mac], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        while second.poll() is None and time.monotonic() < warm_until:
            most_overall = max(most_overall, len(tasks()))
            time.sleep(0.02)
        if second.poll() is None:
            second.kill()
            sys.exit("rest-figures: the second start did not end")
        print(f"second start               after {warmup / 2:.0f} s, exit status {second.returncode}")
    time.sleep(0.02)
if proc.poll() is not None:
    sys.exit("rest-figures: the app ended during the warm-up")
import json
with open(f"{mac}/state.json") as f:
    mounted = len(json.load(f).get("networkMounts", []))
start = tasks()
before = {tid: switches(tid) for tid in start}
last = dict(before)
cpu_before = cpu_seconds()
seen, most = set(start), len(start)
end_at = time.monotonic() + seconds
while time.monotonic() < end_at:
    now = tasks()
    most = max(most, len(now))
    most_overall = max(most_overall, len(now))
    for tid in now - seen:
        before.setdefault(tid, {"voluntary_ctxt_switches": 0, "nonvoluntary_ctxt_switches": 0})
    seen |= now
    for tid in now:
        counts = switches(tid)
        if counts:
            last[tid] = counts
    time.sleep(0.02)
end = tasks()
cpu = cpu_seconds() - cpu_before
rss = status("VmRSS")
rss_anon, rss_file = status("RssAnon"), status("RssFile") + status("RssShmem")
if os.environ.get("LARKSPIRE_REST_SMAPS"):
    # Every mapping's figures, for telling where the memory lies.
    with open(f"/proc/{pid}/smaps") as f, open(os.environ["LARKSPIRE_REST_SMAPS"], "w") as out:
        out.write(f.read())
pss = -1
with open(f"/proc/{pid}/smaps_rollup") as f:
    for line in f:
        if line.startswith("Pss:"):
            pss = int(line.split()[1])
total = {"voluntary_ctxt_switches": 0, "nonvoluntary_ctxt_switches": 0}
for tid, counts in last.items():
    for key in total:
        total[key] += counts.get(key, 0) - (before.get(tid) or {}).get(key, 0)
main_wakes = last[pid]["voluntary_ctxt_switches"] - before[pid]["voluntary_ctxt_switches"]
per_minute = 60.0 / seconds
print(f"seconds measured           {seconds:.0f} (after {warmup:.0f} s of warm-up)")
print(f"threads at start / end     {len(start)} / {len(end)} (most {most})")
print(f"threads started / ended    {len(seen - start)} / {len(seen - end)}")
print(f"most threads since start   {most_overall}")
print(f"context switches a minute  {(total['voluntary_ctxt_switches'] + total['nonvoluntary_ctxt_switches']) * per_minute:.0f}"
      f" ({total['voluntary_ctxt_switches'] * per_minute:.0f} voluntary)")
print(f"main-thread wake-ups/min   {main_wakes * per_minute:.0f}")
print(f"CPU a minute               {cpu * per_minute * 1000:.0f} ms")
print(f"platform                   {platform}")
print(f"resident memory (RSS)      {rss / 1024:.1f} MB ({rss_anon / 1024:.1f} anonymous, {rss_file / 1024:.1f} files)")
print(f"proportional memory (PSS)  {pss / 1024:.1f} MB")
print(f"shares mounted             {mounted}")
proc.send_signal(signal.SIGTERM)
try:
    proc.wait(timeout=15)
except subprocess.TimeoutExpired:
    proc.kill()
PY
