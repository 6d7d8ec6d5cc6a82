#include "Platform/SystemPaths.h"

#include <QDir>

namespace larkspire {

SystemPaths::SystemPaths(QString simulatedRoot, QString homeDirectory, QString temporaryDirectory)
    : m_root(std::move(simulatedRoot)), m_home(std::move(homeDirectory)), m_tmp(std::move(temporaryDirectory))
{
    while (m_root.size() > 1 && m_root.endsWith(u'/'))
        m_root.chop(1);
}

QString SystemPaths::resolve(const QString &macPath) const
{
    if (m_root.isEmpty())
        return macPath;
    return QDir::cleanPath(m_root + u'/' + macPath);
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
