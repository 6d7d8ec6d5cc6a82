/*
 * Translates between paths as the Mac sees them and places in the real folder, and recovers that
 * folder from the path a tool was started by. It works on path strings alone and does not check
 * that anything exists. rootFromToolPath relies on toolLinks, so a tool missing from that list
 * cannot find its folder this way.
 */
#include "state/Folder.h"

#include <QDir>
#include <QFileInfo>

namespace larkspire::simmac {

// Cleaning drops a trailing slash, so the file names appended below join with a single one.
Folder::Folder(QString root) : m_root(QDir::cleanPath(std::move(root))) {}

QString Folder::stateFile() const { return m_root + QStringLiteral("/state.json"); }
QString Folder::lockFile() const { return m_root + QStringLiteral("/.state.lock"); }
QString Folder::runDirectory() const { return m_root + QStringLiteral("/run"); }
// In the run directory, so that writing it does not wake watchers of the folder itself.
QString Folder::stateIndexFile() const { return runDirectory() + QStringLiteral("/state.index"); }
QString Folder::fstab() const { return m_root + QStringLiteral("/etc/fstab"); }

const QStringList &Folder::toolLinks()
{
    // Entries have no leading slash; rootFromToolPath adds it before comparing.
    static const QStringList links{
        QStringLiteral("usr/sbin/diskutil"), QStringLiteral("usr/bin/tmutil"),
        QStringLiteral("sbin/umount"),       QStringLiteral("sbin/mount_nfs"),
        QStringLiteral("usr/bin/osascript"), QStringLiteral("usr/bin/sudo"),
        QStringLiteral("usr/sbin/chown"),    QStringLiteral("usr/bin/shasum"),
        // The plain file tools of the privileged /etc/fstab command.
        QStringLiteral("bin/cat"),           QStringLiteral("usr/bin/awk"),
        QStringLiteral("bin/cp"),            QStringLiteral("bin/chmod"),
        QStringLiteral("bin/rm"),            QStringLiteral("bin/mv"),
        QStringLiteral("bin/sync"),          QStringLiteral("usr/bin/flock"),
    };
    return links;
}

bool Folder::isMacRooted(const QString &path)
{
    if (path == QLatin1String("/"))
        return true;
    static const char *const roots[] = {"/Volumes", "/System", "/private", "/dev", "/etc"};
    for (const char *r : roots) {
        const QLatin1String root(r);
        // A slash must follow the prefix, so "/etc" and "/etc/fstab" match but "/etcetera" does
        // not. The size test keeps the index inside the string.
        if (path == root || (path.startsWith(root) && path.size() > root.size() && path[root.size()] == u'/'))
            return true;
    }
    return false;
}

// With the root "/tmp/mac", "/Volumes/Data" becomes "/tmp/mac/Volumes/Data", while "/home/a" comes
// back unchanged.
QString Folder::local(const QString &macPath) const
{
    if (!isMacRooted(macPath))
        return macPath;
    if (macPath == QLatin1String("/"))
        return m_root;
    return QDir::cleanPath(m_root + macPath);
}

QString Folder::rootFromToolPath(const QString &invokedPath)
{
    // A bare name was found through PATH and says nothing about the folder; resolving it would
    // wrongly use the working directory.
    if (!invokedPath.contains(u'/'))
        return {};
    // Not canonical: the link itself must stay, only its folder is made absolute.
    const QFileInfo info(invokedPath);
    // "./umount" started in DIR/sbin becomes DIR/sbin/umount, and cutting off "/sbin/umount"
    // leaves DIR.
    const QString absolute = QDir::cleanPath(info.absolutePath() + u'/' + info.fileName());
    for (const QString &link : toolLinks()) {
        const QString suffix = u'/' + link;
        if (absolute.endsWith(suffix))
            return absolute.left(absolute.size() - suffix.size());
    }
    return {};
}

} // namespace larkspire::simmac
