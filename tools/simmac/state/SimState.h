#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The simulated Mac's storage, as kept in the folder's state.json. Machine files
// (tools/simmac/machines/*.json) use the same schema, except that they give
// passwords in the clear ("password", "passphrase") and usually leave BSD names
// out; `simmac init` hashes the one and assigns the other.
namespace larkspire::simmac {

/// One APFS snapshot of a volume. A mounted snapshot has a device of its own
/// (the volume's device with one more slice number, such as disk3s1s1).
struct Snapshot {
    QString name;
    QString uuid;
    QString mountPoint; // empty: not mounted
    QString bsdName;    // assigned while mounted
    bool sealed = true;
};

/// A file system: on a partition, directly on a whole disk, or an APFS volume.
struct Volume {
    QString bsdName;    // device identifier (diskNsM), assigned
    QString name;       // volume name, may be empty
    QString uuid;       // volume UUID; empty when the file system has none
    QString diskUUID;   // partition UUID ("DiskUUID"); an APFS volume reports its volume UUID
    QString fileSystem; // "apfs", "hfs", "msdos", "exfat", "ntfs"; empty: none
    QStringList roles;  // APFS roles ("System", "Data", "Preboot", "Recovery", "VM", "Update", "Backup" …)
    bool osInternal = false;
    QString mountPoint; // Mac path ("/Volumes/Data", "/") or a real folder; empty: not mounted
    bool mountedReadOnly = false;
    bool writable = true;   // the file system can be written (NTFS cannot)
    qint64 used = 0;        // bytes in use
    bool encrypted = false;
    bool locked = false;    // encrypted and not unlocked since it appeared
    QString passphraseHash; // hashed passphrase of an encrypted volume
    bool autoMount = true;  // mounted automatically when its disk appears
    bool mountable = true;  // diskutil can mount it (false for EFI and the like)
    bool damaged = false;   // verifyVolume finds problems
    QList<Snapshot> snapshots;
    QStringList rootEntries; // items at the volume's root while mounted: "name/" a folder, "name" a file
    qint64 mountSeq = 0;     // order of mounting, for the mount table

    bool isMounted() const { return !mountPoint.isEmpty(); }
    bool isAPFS() const { return fileSystem == QLatin1String("apfs"); }
};

/// An APFS container, a synthesized whole disk whose physical store is one partition.
struct Container {
    QString bsdName;
    QString uuid;
    qint64 size = 0;
    QList<Volume> volumes;
};

struct Partition {
    QString bsdName;
    QString content; // partition type as diskutil names it ("EFI", "Apple_APFS", "Microsoft Basic Data" …)
    qint64 size = 0;
    QString diskUUID;
    std::optional<Volume> volume;       // a file system on the partition
    std::optional<Container> container; // the partition is the physical store of this container
};

/// A whole disk: a physical device or an attached disk image.
struct Disk {
    QString label;   // stable handle of the machine file, used by attach and detach
    QString bsdName; // assigned on attach
    QString bus;     // bus protocol as diskutil reports it: "USB", "PCI-Express", "Apple Fabric", "Secure Digital", "SATA", "Thunderbolt", "Disk Image"
    bool internal = false;
    bool removable = false;
    bool ejectable = true;
    bool image = false;      // a disk image (virtual)
    bool solidState = true;
    QString mediaName;       // "APPLE SSD AP0512Z", "SanDisk Extreme"
    QString vendor;
    QString smart = QStringLiteral("Not Supported"); // "Verified", "Failing", "Not Supported"
    QString raid;            // "", "set", "member"
    qint64 size = 0;
    QString scheme;          // "GUID_partition_scheme", "FDisk_partition_scheme"; empty with a whole-disk volume
    QList<Partition> partitions;
    std::optional<Volume> volume; // a file system directly on the whole disk
    quint64 reads = 0;       // I/O operation counters of the registry's "Statistics"
    quint64 writes = 0;
    bool statisticsAvailable = true;
};

struct TMDestination {
    QString id;
    QString name;
    QString kind = QStringLiteral("Local"); // "Local" or "Network"
    QString volumeUUID;                      // the destination volume (local destinations)
    QString mountPoint;                      // network destinations: where they are mounted, if at all
    bool lastDestination = true;
};

struct TMBackup {
    bool running = false;
    QString phase = QStringLiteral("Copying");
    QString destinationID;
    QString clientID = QStringLiteral("com.apple.backupd");
    QString dateOfStateChange;
    double percent = 0;
    qint64 bytes = 0;
    qint64 totalBytes = 0;
    qint64 files = 0;
    qint64 totalFiles = 0;
};

struct ServerUser {
    QString name;
    QString passwordHash;
};

struct ServerShare {
    QString name; // SMB/AFP/WebDAV share name, or an NFS export path
    bool readOnly = false;
    bool guest = false; // guests may mount it (when the server allows guests)
    qint64 size = 0;
    qint64 used = 0;
};

struct Server {
    QString name;
    QStringList hosts;     // names and addresses the server answers to
    QStringList protocols; // "smb", "afp", "webdav", "nfs"
    bool guestAllowed = false;
    QList<ServerUser> users;
    QList<ServerShare> shares;
    QList<ServerShare> exports; // NFS
};

struct NetworkMount {
    QString source;
    QString mountPoint;
    QString fileSystem; // "smbfs", "afpfs", "webdav", "nfs"
    bool readOnly = false;
    QString server;     // the server's name
    QString share;      // share name or export path
    qint64 mountSeq = 0;
};

/// A knob that changes the next call(s) of one tool verb or in-process service.
struct Fault {
    QString tool;   // "diskutil", "tmutil", "umount", "mount_nfs", "osascript", "sudo", "statfs", "netfs"
    QString verb;   // first argument of the call ("mount", "list" …); empty: any
    QString target; // only calls naming this identifier, path or host; empty: any
    int delayMs = 0;
    bool hang = false;
    std::optional<QString> failText; // fail with this text
    int exitCode = 1;
    bool toStdout = false;
    int status = 0;     // statfs and netfs: the error number to answer (macOS numbering)
    int remaining = 1;  // calls left; 0: until cleared
    qint64 setAtRelease = 0; // the state's release count when set: a release since then ends its hang
};

/// A process that keeps a volume or mount point busy.
struct BusyHold {
    QString target; // device identifier or mount point
    qint64 pid = 0;
    QString path;
};

/// A mount point that `simmac detach` pulled out while mounted, with the
/// number of that detach, so the workspace can tell a yank from an eject.
struct YankedMount {
    QString mountPoint;
    qint64 detach = 0;
};

struct State {
    int version = 1;
    QString machine;
    QString adminPasswordHash;
    QList<Disk> disks;  // attached, in attach order
    QList<Disk> parked; // known to the machine but not attached
    QList<TMDestination> tmDestinations;
    TMBackup tmBackup;
    QList<Server> servers;
    QList<NetworkMount> networkMounts;
    QList<Fault> faults;
    QList<BusyHold> busy;
    qint64 mountSeq = 0;
    qint64 wakeCount = 0;
    qint64 detachCount = 0;
    QList<YankedMount> yanked; // the newest few only
    qint64 releaseCount = 0;       // raised to end every hanging call
    int approvalTimeoutMs = 3000;  // how long a mount waits for a session's answer
    int systemVersion = 14;        // the macOS major version the machine declares

    /// Reads a state or machine document. Clear-text passwords are hashed;
    /// `error` names the first malformed field.
    static std::optional<State> fromJson(const QJsonObject &json, QString *error = nullptr);
    QJsonObject toJson() const;
};

} // namespace larkspire::simmac
