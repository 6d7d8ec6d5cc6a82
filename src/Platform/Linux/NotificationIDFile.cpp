/*
 * Keeps notification ids on disk as one JSON object with a server name and a map from identifier
 * to number. read() checks the opened file before it parses it and accepts the contents whole or
 * not at all; write() builds a complete temporary file and renames it into place with the mode
 * that read() demands. Both report through an optional error string and hold no state between
 * calls.
 */
#include "Platform/Linux/NotificationIDFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {
namespace {

// Far more than any number of identifiers the application posts.
constexpr qint64 maximumSize = 256 * 1024;

// Shared by read() and write(); after a change here, files written earlier are refused as
// incomplete.
const QString serverKey = QStringLiteral("server");
const QString idsKey = QStringLiteral("ids");

// Takes its text from errno, so it has to run before any other call that could change it.
QString idFileError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromUtf8(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Returns false in every case, so a caller can record the reason and fail in one expression;
// `error` may be null.
bool idFileFailure(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString NotificationIDFile::defaultPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty() || !QFileInfo(runtime).isDir())
        return {};
    return QDir(runtime).filePath(fileName);
}

std::optional<NotificationIDFile::Contents> NotificationIDFile::read(const QString &path, QString *error)
{
    // Cleared first so that an absent result with an empty `error` means there simply was no file.
    if (error)
        error->clear();
    const QByteArray encoded = QFile::encodeName(path);
    // Not through a link: the file is only ever written in place by this code.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // An empty path, as defaultPath() may return, also fails with ENOENT and so counts as no
        // file.
        if (errno != ENOENT)
            idFileFailure(error, idFileError("cannot be opened"));
        return std::nullopt;
    }
    QByteArray data;
    struct stat status {};
    // Examined through the descriptor, so the checks apply to the very file that is read. The mask
    // 077 refuses access for group or others: 0644 leaves 044 and fails, 0600 leaves 0 and passes.
    bool usable = ::fstat(fd, &status) == 0;
    if (!usable)
        idFileFailure(error, idFileError("cannot be examined"));
    else if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & 077) != 0)
        usable = idFileFailure(error, QStringLiteral("not a private file of this user"));
    else if (status.st_size > maximumSize)
        usable = idFileFailure(error, QStringLiteral("too large"));
    if (usable) {
        data.resize(qsizetype(status.st_size));
        qsizetype done = 0;
        // One read() may return less than asked. If the file ends early, the buffer is cut to what
        // arrived and the parser judges that.
        while (done < data.size()) {
            const ssize_t n = ::read(fd, data.data() + done, size_t(data.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        data.truncate(done);
    }
    ::close(fd);
    if (!usable)
        return std::nullopt;

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        idFileFailure(error, QStringLiteral("not a JSON object"));
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    const QJsonValue server = object.value(serverKey);
    const QJsonValue ids = object.value(idsKey);
    if (!server.isString() || !ids.isObject()) {
        idFileFailure(error, QStringLiteral("lacks its server name or ids"));
        return std::nullopt;
    }
    Contents contents;
    contents.server = server.toString();
    const QJsonObject idObject = ids.toObject();
    for (auto it = idObject.constBegin(); it != idObject.constEnd(); ++it) {
        // Anything but a number becomes -1 here. The range is tested before the conversion to
        // quint64, which is undefined for values that do not fit; 7.5 fails the last test because
        // it converts to 7. One bad id rejects the whole file.
        const double id = it.value().toDouble(-1);
        // Server ids are positive 32-bit numbers; 0 means "none".
        if (!it.value().isDouble() || id < 1 || id > 4294967295.0 || id != double(quint64(id))) {
            idFileFailure(error, QStringLiteral("holds an id that is not a server id"));
            return std::nullopt;
        }
        contents.ids.insert(it.key(), uint(id));
    }
    return contents;
}

bool NotificationIDFile::write(const QString &path, const Contents &contents, QString *error)
{
    QJsonObject ids;
    // Widened to qint64 because JSON values have no unsigned form; ids up to 4294967295 stay
    // positive.
    for (auto it = contents.ids.constBegin(); it != contents.ids.constEnd(); ++it)
        ids.insert(it.key(), qint64(it.value()));
    const QByteArray data =
        QJsonDocument(QJsonObject{{serverKey, contents.server}, {idsKey, ids}}).toJson(QJsonDocument::Compact);

    // A new file of its own, made exclusively and private, then renamed over
    // the old one: a reader never sees half a file, and nothing placed at the
    // temporary name beforehand is written through.
    QByteArray temporary = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    // Fills in the X's inside `temporary`, which from here on holds the real name for the rename
    // and the cleanup. Lying in the same folder as the target, the file can be renamed in one
    // step.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return idFileFailure(error, idFileError("cannot create a temporary file"));
    // Sets mode 0600 explicitly, since read() refuses any file open to group or others.
    bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    qsizetype done = 0;
    while (written && done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            written = false;
        else
            done += n;
    }
    // Taken before close(), which may overwrite errno.
    QString reason = written ? QString() : idFileError("cannot be written");
    // A failed close can report a write error late, so it counts as a failure; an earlier reason
    // is kept.
    if (::close(fd) != 0 && written) {
        written = false;
        reason = idFileError("cannot be written");
    }
    if (written && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        written = false;
        reason = idFileError("cannot be put in place");
    }
    // On each failure the temporary file is removed, and the file already at `path` stays as it
    // was.
    if (!written) {
        ::unlink(temporary.constData());
        return idFileFailure(error, reason);
    }
    return true;
}

} // namespace larkspire
