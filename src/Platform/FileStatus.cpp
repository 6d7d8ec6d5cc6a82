#include "Platform/FileStatus.h"

#include "Platform/MacErrno.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {
namespace {

QString errorText(int error)
{
    // The first 34 numbers are the same on both systems; the macOS table then
    // gives the text a Mac shows.
    if (error > 0 && error <= 34)
        return MacErrno::description(error);
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

bool FileStatus::isOwnRegularFile(const QString &localPath)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(localPath).constData(), &status) != 0)
        return false;
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

std::optional<quint64> FileStatus::deviceNumber(const QString &localPath)
{
    struct stat status {};
    if (::stat(QFile::encodeName(localPath).constData(), &status) != 0)
        return std::nullopt;
    return quint64(status.st_dev);
}

std::variant<bool, QString> FileStatus::isEmptyDirectory(const QString &localPath)
{
    DIR *directory = ::opendir(QFile::encodeName(localPath).constData());
    if (!directory)
        return errorText(errno);
    bool empty = true;
    errno = 0;
    while (const dirent *entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    const int error = errno;
    ::closedir(directory);
    if (empty && error != 0)
        return errorText(error);
    return empty;
}

std::optional<QString> FileStatus::makeDirectories(const QString &localPath, const QString &trustedPrefix)
{
    const QString cleaned = QDir::cleanPath(localPath);
    if (!cleaned.startsWith(u'/'))
        return errorText(ENOENT);
    QString start = trustedPrefix.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(trustedPrefix);
    if (start != QLatin1String("/") && cleaned != start && !cleaned.startsWith(start + u'/'))
        return errorText(ENOENT);
    // From the trusted start, one level at a time through open folders:
    // each level is created in the folder opened before it and opened without
    // following a link, so a component swapped for a link is refused rather
    // than walked through.
    int folder = ::open(QFile::encodeName(start).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errorText(errno);
    const QStringList levels = cleaned.mid(start.size()).split(u'/', Qt::SkipEmptyParts);
    for (const QString &level : levels) {
        const QByteArray name = QFile::encodeName(level);
        if (::mkdirat(folder, name.constData(), 0755) != 0 && errno != EEXIST) {
            const int error = errno;
            ::close(folder);
            return errorText(error);
        }
        const int next = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(folder);
        if (next < 0)
            return errorText(error);
        folder = next;
    }
    ::close(folder);
    return std::nullopt;
}

} // namespace larkspire
