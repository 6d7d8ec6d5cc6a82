#include "state/StateStore.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QSaveFile>

#include <memory>
#include <mutex>
#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace larkspire::simmac {
namespace {

class FileLock {
public:
    FileLock(const QString &path, bool exclusive)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        int rc;
        do {
            rc = ::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
        }
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    bool locked() const { return m_fd >= 0; }
    const QString &error() const { return m_error; }

private:
    int m_fd = -1;
    QString m_error;
};

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The last state parsed in this process per state file, by the file's
// identity: device, inode, size, modification and change times. Every write
// replaces the file (a new inode), and the cache keeps the parsed file open, so
// its inode cannot be reused by a later version while it is the one cached.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileIdentity &other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileIdentity identityOf(const struct stat &st)
{
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

/// An open file descriptor, closed with its owner.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

struct ParsedState {
    FileIdentity identity;
    std::shared_ptr<const Descriptor> pin; // keeps the inode from being reused
    std::shared_ptr<const StateView> view;
};

std::mutex &parsedLock()
{
    static std::mutex mutex;
    return mutex;
}

QHash<QString, ParsedState> &parsedStates()
{
    static QHash<QString, ParsedState> states;
    return states;
}

std::optional<QByteArray> readAll(int fd, off_t size)
{
    QByteArray bytes;
    bytes.resize(qsizetype(size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

} // namespace

std::shared_ptr<const StateView> StateStore::load(QString *error) const
{
    const QString fileName = m_folder.stateFile();
    Descriptor fd(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    const FileIdentity identity = identityOf(st);
    {
        std::lock_guard lock(parsedLock());
        const auto found = parsedStates().constFind(fileName);
        if (found != parsedStates().constEnd() && found->identity == identity)
            return found->view;
    }
    const std::optional<QByteArray> bytes = readAll(fd.get(), st.st_size);
    if (!bytes) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &parseError);
    if (!doc.isObject()) {
        setError(error, QStringLiteral("%1 is damaged: %2").arg(fileName, parseError.errorString()));
        return nullptr;
    }
    QString why;
    auto state = State::fromJson(doc.object(), &why);
    if (!state) {
        setError(error, QStringLiteral("%1 is damaged: %2").arg(fileName, why));
        return nullptr;
    }
    auto view = std::make_shared<const StateView>(std::move(*state));
    // What was read must still be what the identity names: a writer in place
    // (not through this store) may have changed it meanwhile.
    struct stat after {};
    if (::fstat(fd.get(), &after) != 0 || !(identityOf(after) == identity))
        return view;
    std::lock_guard lock(parsedLock());
    // A process works with a folder or two; tests make many one after another.
    if (parsedStates().size() >= 8 && !parsedStates().contains(fileName))
        parsedStates().clear();
    parsedStates().insert(fileName, ParsedState{identity, std::make_shared<const Descriptor>(fd.release()), view});
    return view;
}

bool StateStore::save(const State &state, QString *error) const
{
    QSaveFile file(m_folder.stateFile());
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(state.toJson()).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    return true;
}

std::shared_ptr<const StateView> StateStore::view(QString *error) const
{
    FileLock lock(m_folder.lockFile(), false);
    if (!lock.locked()) {
        setError(error, QStringLiteral("cannot lock %1: %2").arg(m_folder.lockFile(), lock.error()));
        return nullptr;
    }
    return load(error);
}

std::optional<State> StateStore::read(QString *error) const
{
    if (const std::shared_ptr<const StateView> current = view(error))
        return current->state();
    return std::nullopt;
}

bool StateStore::update(const std::function<bool(State &)> &change, QString *error) const
{
    FileLock lock(m_folder.lockFile(), true);
    if (!lock.locked()) {
        setError(error, QStringLiteral("cannot lock %1: %2").arg(m_folder.lockFile(), lock.error()));
        return false;
    }
    const std::shared_ptr<const StateView> current = load(error);
    if (!current)
        return false;
    State state = current->state();
    if (!change(state))
        return true;
    return save(state, error);
}

bool StateStore::write(const State &state, QString *error) const
{
    FileLock lock(m_folder.lockFile(), true);
    if (!lock.locked()) {
        setError(error, QStringLiteral("cannot lock %1: %2").arg(m_folder.lockFile(), lock.error()));
        return false;
    }
    return save(state, error);
}

} // namespace larkspire::simmac
