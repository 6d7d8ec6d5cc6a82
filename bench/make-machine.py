#!/usr/bin/env python3
"""Writes a simulated machine: the "test" machine and N external disks shaped as the
benchmarks' (an EFI partition, an APFS container with three volumes, an exFAT
partition each).

    bench/make-machine.py BASE.json OUT.json DISKS
"""
import json
import sys
import uuid

machine = json.load(open(sys.argv[1]))


def u():
    return str(uuid.uuid4()).upper()


def volume(name, fs, used, mounted):
    v = {"name": name, "uuid": u(), "fileSystem": fs, "used": used}
    if not mounted:
        v["autoMount"] = False
    return v


for i in range(int(sys.argv[3])):
    system = volume(f"System {i}", "apfs", 9000000000, False)
    system["snapshots"] = [{"name": f"com.apple.os.update-{i}", "uuid": u(), "mountPoint": f"/Volumes/Snap {i}"}]
    efi = volume("EFI", "msdos", 0, False)
    efi["mountable"] = False
    machine["disks"].append({
        "label": f"bench-disk-{i}", "bus": "USB" if i % 2 else "Thunderbolt", "mediaName": f"Drive {i}",
        "vendor": "Vendor", "size": 1000204886016, "scheme": "GUID_partition_scheme",
        "partitions": [
            {"content": "EFI", "size": 209715200, "diskUUID": u(), "volume": efi},
            {"content": "Apple_APFS", "size": 700000000000, "diskUUID": u(),
             "container": {"uuid": u(), "volumes": [system, volume(f"Data {i}", "apfs", 120000000000, True),
                                                    volume(f"Work {i}", "apfs", 5000000000, True)]}},
            {"content": "Microsoft Basic Data", "size": 299995054080, "diskUUID": u(),
             "volume": volume(f"Photos {i}", "exfat", 100000000000, True)}]})
json.dump(machine, open(sys.argv[2], "w"))
