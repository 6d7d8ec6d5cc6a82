#include "HostTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace larkspire::simmac {
namespace {

// Folder-relative path and the tool of this machine it stands for.
const std::pair<const char *, const char *> kLinks[] = {
    {"bin/cat", "cat"}, {"usr/bin/awk", "awk"}, {"bin/cp", "cp"}, {"bin/chmod", "chmod"}, {"bin/rm", "rm"},
};

} // namespace

QStringList HostTools::linkPaths()
{
    QStringList paths;
    for (const auto &[path, tool] : kLinks)
        paths << QString::fromLatin1(path);
    return paths;
}

bool HostTools::link(const QString &root, QString *error)
{
    for (const auto &[path, tool] : kLinks) {
        const QString target = QStandardPaths::findExecutable(QString::fromLatin1(tool));
        const QString link = root + u'/' + QString::fromLatin1(path);
        if (target.isEmpty()) {
            *error = QStringLiteral("this machine has no %1 for %2").arg(QString::fromLatin1(tool), link);
            return false;
        }
        if (!QDir().mkpath(QFileInfo(link).absolutePath()) || !QFile::link(target, link)) {
            *error = QStringLiteral("cannot link %1 to %2").arg(link, target);
            return false;
        }
    }
    return true;
}

} // namespace larkspire::simmac
