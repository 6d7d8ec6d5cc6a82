#include "Platform/FileStatus.h"

#include "Platform/MacErrno.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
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

std::optional<QString> FileStatus::makeDirectories(const QString &localPath)
{
    const QString cleaned = QDir::cleanPath(localPath);
    if (!cleaned.startsWith(u'/'))
        return errorText(ENOENT);
    qsizetype next = 1;
    while (next <= cleaned.size()) {
        qsizetype slash = cleaned.indexOf(u'/', next);
        if (slash < 0)
            slash = cleaned.size();
        const QByteArray level = QFile::encodeName(cleaned.left(slash));
        if (::mkdir(level.constData(), 0755) != 0 && errno != EEXIST)
            return errorText(errno);
        next = slash + 1;
    }
    struct stat status {};
    if (::stat(QFile::encodeName(cleaned).constData(), &status) != 0)
        return errorText(errno);
    if (!S_ISDIR(status.st_mode))
        return errorText(ENOTDIR);
    return std::nullopt;
}

} // namespace larkspire
