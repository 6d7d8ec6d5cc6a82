#pragma once

#include <QString>

namespace larkspire {

/// Absolute paths of every system tool and file the program uses. When a
/// simulated machine is given, the paths lie inside its folder; nothing here ever
/// points at the Linux machine's own /etc/fstab.
class SystemPaths {
public:
    SystemPaths() = default;
    /// `simulatedRoot` empty: the macOS paths as they are.
    explicit SystemPaths(QString simulatedRoot, QString homeDirectory = {}, QString temporaryDirectory = {});

    const QString &simulatedRoot() const { return m_root; }
    bool isSimulated() const { return !m_root.isEmpty(); }

    /// Maps an absolute macOS path into the simulated folder.
    QString resolve(const QString &macPath) const;
    /// Where a path the Mac reports (a mount point, a folder) is on this
    /// machine: inside the simulated folder for the paths only a Mac has ("/",
    /// "/Volumes", "/System", "/private", "/dev", "/etc" and below), as it is
    /// otherwise. The path is cleaned first, so ".." never leads out of the folder.
    QString localPath(const QString &macPath) const;

    QString diskutil() const { return resolve(QStringLiteral("/usr/sbin/diskutil")); }
    QString tmutil() const { return resolve(QStringLiteral("/usr/bin/tmutil")); }
    QString umount() const { return resolve(QStringLiteral("/sbin/umount")); }
    QString mountNfs() const { return resolve(QStringLiteral("/sbin/mount_nfs")); }
    QString osascript() const { return resolve(QStringLiteral("/usr/bin/osascript")); }
    QString sudo() const { return resolve(QStringLiteral("/usr/bin/sudo")); }
    QString shell() const { return QStringLiteral("/bin/sh"); }
    QString open() const { return resolve(QStringLiteral("/usr/bin/open")); }
    QString fstab() const { return resolve(QStringLiteral("/etc/fstab")); }
    QString fstabBackup() const { return resolve(QStringLiteral("/etc/fstab.larkspire.bak")); }
    /// The lock every privileged /etc/fstab command holds for its whole run.
    QString fstabInstallLock() const { return resolve(QStringLiteral("/etc/fstab.larkspire.lock")); }
    QString volumesFolder() const { return resolve(QStringLiteral("/Volumes")); }
    // The tools of the privileged /etc/fstab command.
    QString cat() const { return resolve(QStringLiteral("/bin/cat")); }
    QString shasum() const { return resolve(QStringLiteral("/usr/bin/shasum")); }
    QString awk() const { return resolve(QStringLiteral("/usr/bin/awk")); }
    QString cp() const { return resolve(QStringLiteral("/bin/cp")); }
    QString chmod() const { return resolve(QStringLiteral("/bin/chmod")); }
    QString chown() const { return resolve(QStringLiteral("/usr/sbin/chown")); }
    QString rm() const { return resolve(QStringLiteral("/bin/rm")); }
    QString mv() const { return resolve(QStringLiteral("/bin/mv")); }
    QString sync() const { return resolve(QStringLiteral("/bin/sync")); }
    QString flock() const { return resolve(QStringLiteral("/usr/bin/flock")); }

    /// The user's home folder (inside the simulated folder when simulated).
    QString homeDirectory() const;
    /// The user's temporary folder.
    QString temporaryDirectory() const;

private:
    QString m_root;
    QString m_home;
    QString m_tmp;
};

} // namespace larkspire
