/*
 * Checks paths and creates or removes folders with POSIX calls, reporting failures as errno
 * numbers or as text. makeDirectories is makeFolders with the number turned into text. makeFolders
 * and removeEmptyFolder both split the path with walkOf, then descend through folder descriptors,
 * closing each parent once the next level has been tried.
 */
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
    // lstat does not follow a link in the last component, so a link to a regular file gives false,
    // as does a missing path.
    if (::lstat(QFile::encodeName(localPath).constData(), &status) != 0)
        return false;
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
}

std::optional<quint64> FileStatus::deviceNumber(const QString &localPath)
{
    struct stat status {};
    // stat follows links, so this is the device of the target.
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
    // readdir returns null both at the end and on an error, and only errno tells them apart, so it
    // is cleared first and saved before closedir can change it.
    errno = 0;
    while (const dirent *entry = ::readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    const int error = errno;
    ::closedir(directory);
    // A read error matters only if no entry was found; one entry already proves the folder is not
    // empty.
    if (empty && error != 0)
        return errorText(error);
    return empty;
}

QString FileStatus::errorDescription(int error)
{
    return errorText(error);
}

std::optional<QString> FileStatus::makeDirectories(const QString &localPath, const QString &trustedPrefix)
{
    const MadeFolders made = makeFolders(localPath, trustedPrefix);
    if (made.error != 0)
        return errorText(made.error);
    return std::nullopt;
}

namespace {

/// The trusted start of a walk and the levels below it; an empty start when
/// the path does not lie under it.
struct Walk {
    QString start;
    QStringList levels;
};

Walk walkOf(const QString &localPath, const QString &trustedPrefix)
{
    const QString cleaned = QDir::cleanPath(localPath);
    if (!cleaned.startsWith(u'/'))
        return {};
    const QString start = trustedPrefix.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(trustedPrefix);
    // The added slash keeps "/a" from accepting "/ab". Root is exempt because the test would look
    // for "//". For "/a/b/../c" under "/a" the start is "/a" and the only level is "c".
    if (start != QLatin1String("/") && cleaned != start && !cleaned.startsWith(start + u'/'))
        return {};
    return {start, cleaned.mid(start.size()).split(u'/', Qt::SkipEmptyParts)};
}

} // namespace

FileStatus::MadeFolders FileStatus::makeFolders(const QString &localPath, const QString &trustedPrefix)
{
    MadeFolders made;
    const Walk walk = walkOf(localPath, trustedPrefix);
    if (walk.start.isEmpty()) {
        made.error = ENOENT;
        return made;
    }
    // From the trusted start, one level at a time through open folders:
    // each level is created in the folder opened before it and opened without
    // following a link, so a component swapped for a link is refused rather
    // than walked through.
    int folder = ::open(QFile::encodeName(walk.start).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        made.error = errno;
        return made;
    }
    // Root becomes an empty text so that the first level reads "/a" and not "//a".
    QString current = walk.start == QLatin1String("/") ? QString() : walk.start;
    for (const QString &level : walk.levels) {
        const QByteArray name = QFile::encodeName(level);
        current += u'/' + level;
        // An existing level is accepted here, and the openat below decides whether it is a real
        // folder. Only levels made by this call are recorded, parents first, and the list is kept
        // when a deeper level fails.
        if (::mkdirat(folder, name.constData(), 0755) == 0) {
            made.created.append(current);
        } else if (errno != EEXIST) {
            made.error = errno;
            ::close(folder);
            return made;
        }
        const int next = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Saved at once, because close may overwrite errno.
        const int error = errno;
        ::close(folder);
        if (next < 0) {
            made.error = error;
            return made;
        }
        folder = next;
    }
    ::close(folder);
    return made;
}

int FileStatus::removeEmptyFolder(const QString &localPath, const QString &trustedPrefix)
{
    const Walk walk = walkOf(localPath, trustedPrefix);
    // No levels means the path is the start itself, which is not removed.
    if (walk.start.isEmpty() || walk.levels.isEmpty())
        return ENOENT;
    int folder = ::open(QFile::encodeName(walk.start).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return errno;
    // Stops one level short: for "/a/b/c" under "/a" it opens "b", and "c" is then removed
    // relative to it.
    for (qsizetype i = 0; i + 1 < walk.levels.size(); ++i) {
        const int next =
            ::openat(folder, QFile::encodeName(walk.levels[i]).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(folder);
        if (next < 0)
            return error;
        folder = next;
    }
    // With AT_REMOVEDIR the call acts like rmdir and fails on a folder that still has entries.
    const int rc = ::unlinkat(folder, QFile::encodeName(walk.levels.last()).constData(), AT_REMOVEDIR);
    const int error = rc == 0 ? 0 : errno;
    ::close(folder);
    return error;
}

} // namespace larkspire
