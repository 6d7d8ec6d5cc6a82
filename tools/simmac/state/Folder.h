#pragma once

#include <QString>
#include <QStringList>

namespace larkspire::simmac {

/// The layout of a simulated Mac's folder and the mapping of Mac paths onto it.
///
/// Mac paths that only exist on a Mac ("/" itself and everything under
/// "/Volumes", "/System", "/private", "/dev" and "/etc") live inside the folder:
/// "/Volumes/Data" is the real directory DIR/Volumes/Data. Every other absolute
/// path (a home folder, a test's temporary folder) is a real path of this machine
/// and is used as it is. The state always records paths as the Mac sees them.
class Folder {
public:
    explicit Folder(QString root);

    const QString &root() const { return m_root; }
    QString stateFile() const;
    QString lockFile() const;
    /// Where sessions of running apps listen (one Unix socket each).
    QString runDirectory() const;
    /// Where each version of state.json is indexed for tools that ask about one disk.
    QString stateIndexFile() const;
    QString fstab() const;

    /// The folder-relative paths of the tool links, each a symlink to simmac.
    static const QStringList &toolLinks();

    /// True for Mac paths that lie inside the folder (see the class comment).
    static bool isMacRooted(const QString &path);
    /// The on-disk location of a Mac path.
    QString local(const QString &macPath) const;

    /// The folder a tool link belongs to, from the path it was started by
    /// ("DIR/usr/sbin/diskutil" gives DIR); empty when it is not such a path.
    static QString rootFromToolPath(const QString &invokedPath);

private:
    QString m_root;
};

} // namespace larkspire::simmac
