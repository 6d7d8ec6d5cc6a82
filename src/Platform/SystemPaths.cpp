/*
 * Translates macOS paths to their place on this machine; an empty root turns the translation off.
 * With a root set, resolve() prefixes whatever it is given, while localPath() redirects just the
 * Mac-only trees. The home and temporary folders come from the constructor or, when left empty,
 * from Qt.
 */
#include "Platform/SystemPaths.h"

#include <QDir>

namespace larkspire {

SystemPaths::SystemPaths(QString simulatedRoot, QString homeDirectory, QString temporaryDirectory)
    : m_root(std::move(simulatedRoot)), m_home(std::move(homeDirectory)), m_tmp(std::move(temporaryDirectory))
{
    // A lone "/" is kept: chopping it would leave an empty root, which means not simulated.
    while (m_root.size() > 1 && m_root.endsWith(u'/'))
        m_root.chop(1);
}

QString SystemPaths::resolve(const QString &macPath) const
{
    if (m_root.isEmpty())
        return macPath;
    return QDir::cleanPath(m_root + u'/' + macPath);
}

QString SystemPaths::localPath(const QString &macPath) const
{
    QString cleaned = QDir::cleanPath(macPath);
    // Above the root is the root: Qt keeps a leading "/..".
    while (cleaned.startsWith(QLatin1String("/../")))
        cleaned.remove(0, 3);
    // The loop needs a slash after the dots, so "/../.." ends here as "/..".
    if (cleaned == QLatin1String("/.."))
        cleaned = QStringLiteral("/");
    if (m_root.isEmpty() || !cleaned.startsWith(u'/'))
        return cleaned;
    if (cleaned == QLatin1String("/"))
        return m_root;
    static const QLatin1String macOnly[] = {QLatin1String("/Volumes"), QLatin1String("/System"),
                                            QLatin1String("/private"), QLatin1String("/dev"), QLatin1String("/etc")};
    for (const QLatin1String &root : macOnly) {
        // The slash test keeps "/Volumes2" from matching "/Volumes"; at() is in range because a
        // path that starts with the prefix but differs from it is longer.
        if (cleaned == root || (cleaned.startsWith(root) && cleaned.at(root.size()) == u'/'))
            return m_root + cleaned;
    }
    return cleaned;
}

QString SystemPaths::homeDirectory() const
{
    if (!m_home.isEmpty())
        return m_home;
    return QDir::homePath();
}

QString SystemPaths::temporaryDirectory() const
{
    if (!m_tmp.isEmpty())
        return m_tmp;
    return QDir::tempPath();
}

} // namespace larkspire
