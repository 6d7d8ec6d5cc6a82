/*
 * Creates a new file and does all later reading through the descriptor it got then, whatever
 * happens to the path. One mutex guards the number, so a close from another thread waits until a
 * read under way has finished.
 */
#include "Platform/Linux/PosixOutputFile.h"

#include "Platform/Linux/PosixDescriptors.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire {

PosixOutputFile::PosixOutputFile(QString path, int descriptor)
    : m_path(std::move(path)), m_descriptor(descriptor)
{
}

PosixOutputFile::~PosixOutputFile() { close(); }

std::unique_ptr<PosixOutputFile> PosixOutputFile::create(const QString &path, QString *error)
{
    const QByteArray encoded = QFile::encodeName(path);
    // O_EXCL refuses anything already there, a planted link included; O_NOFOLLOW
    // says the same for the last component on its own.
    int fd;
    do {
        fd = ::open(encoded.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error)
            *error = PosixDescriptors::describe(errno);
        return nullptr;
    }
    fd = PosixDescriptors::aboveStandardStreams(fd);
    // The file exists by now, so it is removed again; left behind, it would make O_EXCL refuse a
    // second try.
    if (fd < 0) {
        const int saved = errno;
        ::unlink(encoded.constData());
        if (error)
            *error = PosixDescriptors::describe(saved);
        return nullptr;
    }
    return std::make_unique<PosixOutputFile>(path, fd);
}

QByteArray PosixOutputFile::readAll()
{
    std::lock_guard lock(m_mutex);
    if (m_descriptor < 0)
        return {};
    QByteArray content;
    char buffer[65536];
    // pread brings its own offset, so the position shared with a child's copy of the descriptor
    // stays put and another call starts at byte 0 again.
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(m_descriptor, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        // An error drops the chunks already read; the caller sees the same empty result as for an
        // empty or closed file.
        if (n < 0)
            return {};
        if (n == 0)
            break;
        content.append(buffer, qsizetype(n));
        offset += n;
    }
    return content;
}

void PosixOutputFile::close()
{
    std::lock_guard lock(m_mutex);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

int PosixOutputFile::descriptor() const
{
    std::lock_guard lock(m_mutex);
    return m_descriptor;
}

} // namespace larkspire
