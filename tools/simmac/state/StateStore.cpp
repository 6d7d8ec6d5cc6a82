/*
 * Reads and replaces the state file under an advisory lock, shared for readers and exclusive for
 * writers. A read first opens the file and takes its identity, then looks for a parsed state of
 * that identity in a process-wide cache. Failing that, a read about one medium, or about none,
 * tries the index and parses just the bytes it needs; otherwise the whole file is parsed, cached
 * and indexed. Saving puts a new file in place of the old, so the identity changes and older cache
 * entries and indexes stop matching.
 */
#include "state/StateStore.h"

#include "state/StateIndex.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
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

// Holds a flock for the lifetime of the object. The lock sits on a file of its own because saving
// replaces the state file: a lock on the old inode would not hold back a process that opens the
// new one.
class FileLock {
public:
    FileLock(const QString &path, bool exclusive)
    {
        // O_CREAT makes the lock file on first use. O_CLOEXEC keeps the descriptor out of programs
        // started meanwhile, which would otherwise share the lock, as flock belongs to the open
        // file and not to the process.
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        int rc;
        do {
            // Blocks until the lock is granted; a signal can interrupt the wait, which then starts
            // again.
            rc = ::flock(m_fd, exclusive ? LOCK_EX : LOCK_SH);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            // The text is taken before close, which may change errno. The descriptor is then
            // reset, since locked() and the destructor go by it.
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
// identity. The cache keeps the parsed file open, so its inode cannot be
// reused by a later version while it is the one cached.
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

// Guards parsedStates(), so hold it for each access to that table. Parsing is done without it: two
// threads may parse the same version, and the later insert replaces the earlier.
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

// Reads up to `size` bytes from the start, continuing after short reads and signals. A file that
// has become shorter gives fewer bytes, not an error. pread leaves the descriptor's own position
// alone.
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

/// state.json opened for one read: the descriptor and the version it holds.
struct OpenedState {
    std::unique_ptr<Descriptor> fd;
    FileIdentity identity;
};

// The identity comes from the open descriptor, not the path, so it belongs to the bytes read later
// even if the name is given to a new file in between.
std::optional<OpenedState> openState(const QString &fileName, QString *error)
{
    auto fd = std::make_unique<Descriptor>(::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd->get() < 0 || ::fstat(fd->get(), &st) != 0) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
        return std::nullopt;
    }
    return OpenedState{std::move(fd), FileIdentity::of(st)};
}

// The shared pointer is copied under the lock, so a view handed out stays valid when its entry is
// replaced or the table is cleared.
std::shared_ptr<const StateView> cachedView(const QString &fileName, const FileIdentity &identity)
{
    std::lock_guard lock(parsedLock());
    const auto found = parsedStates().constFind(fileName);
    if (found != parsedStates().constEnd() && found->identity == identity)
        return found->view;
    return nullptr;
}

/// The whole state of `opened`, parsed, cached for this process and indexed
/// for the tools when its index is missing or stale.
std::shared_ptr<const StateView> parseWhole(const Folder &folder, OpenedState &opened, QString *error)
{
    const QString fileName = folder.stateFile();
    const std::optional<QByteArray> bytes = readAll(opened.fd->get(), opened.identity.size);
    if (!bytes) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(fileName, QString::fromLocal8Bit(std::strerror(errno))));
        return nullptr;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(*bytes, &parseError);
    // A text that does not parse gives a null document, so this covers both broken JSON and a top
    // level that is not an object.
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
    // The caller still gets the parsed state, but it is neither cached nor indexed, since it would
    // be filed under an identity that may not fit its contents.
    if (::fstat(opened.fd->get(), &after) != 0 || !(FileIdentity::of(after) == opened.identity))
        return view;
    const QString indexFile = folder.stateIndexFile();
    if (!StateIndex::describes(indexFile, opened.identity)) {
        if (const auto index = StateIndex::make(opened.identity, *bytes, doc.object(), view->state()))
            index->write(indexFile); // a cache: a folder it cannot be written to only costs time
    }
    std::lock_guard lock(parsedLock());
    // A process works with a folder or two; tests make many one after another.
    if (parsedStates().size() >= 8 && !parsedStates().contains(fileName))
        parsedStates().clear();
    // The descriptor moves into the cache here, so `opened` has none afterwards and callers must
    // not read through it again.
    parsedStates().insert(fileName,
                          ParsedState{opened.identity, std::shared_ptr<const Descriptor>(std::move(opened.fd)), view});
    return view;
}

/// The state of `opened` with the disks at `picks` only, from the index and
/// those disks' bytes; null when any of it cannot be read as indexed.
std::shared_ptr<const StateView> indexedView(const StateIndex &index, const OpenedState &opened, const QList<int> &picks)
{
    QJsonParseError parseError{};
    QJsonObject json = QJsonDocument::fromJson(index.rest, &parseError).object();
    if (parseError.error != QJsonParseError::NoError)
        return nullptr;
    QJsonArray disks;
    for (const int pick : picks) {
        const StateIndex::DiskSpan &span = index.disks.at(pick);
        QByteArray bytes;
        bytes.resize(qsizetype(span.length));
        // A short read counts as failure too; the caller then falls back to parsing the whole
        // file.
        if (::pread(opened.fd->get(), bytes.data(), size_t(span.length), off_t(span.offset)) != ssize_t(span.length))
            return nullptr;
        const QJsonDocument disk = QJsonDocument::fromJson(bytes, &parseError);
        if (!disk.isObject())
            return nullptr;
        disks.append(disk.object());
    }
    // The picked disks are numbered anew: if the index picks position 5, that disk is at position
    // 0 in the resulting state. Positions from such a view must not be applied to the whole state.
    json.insert(QStringLiteral("disks"), disks);
    auto state = State::fromJson(json);
    if (!state)
        return nullptr;
    return std::make_shared<const StateView>(std::move(*state));
}

} // namespace

// Takes no lock itself; view() and update() hold one while calling it. The file is opened even
// when the cache has the answer, because its identity decides whether the cached state is current.
std::shared_ptr<const StateView> StateStore::load(QString *error) const
{
    auto opened = openState(m_folder.stateFile(), error);
    if (!opened)
        return nullptr;
    if (auto view = cachedView(m_folder.stateFile(), opened->identity))
        return view;
    return parseWhole(m_folder, *opened, error);
}

// Without an identifier no disks are picked. The result may hold more than was asked for, as a
// cached whole state is returned when there is one.
std::shared_ptr<const StateView> StateStore::partialView(const QString *identifier, QString *error) const
{
    FileLock lock(m_folder.lockFile(), false);
    if (!lock.locked()) {
        setError(error, QStringLiteral("cannot lock %1: %2").arg(m_folder.lockFile(), lock.error()));
        return nullptr;
    }
    auto opened = openState(m_folder.stateFile(), error);
    if (!opened)
        return nullptr;
    if (auto view = cachedView(m_folder.stateFile(), opened->identity))
        return view;
    if (const auto index = StateIndex::read(m_folder.stateIndexFile(), opened->identity)) {
        // No match also goes through the index and gives a state without disks, in which the
        // identifier names nothing. Two or more matches lead to the full parse below.
        const QList<int> picks = identifier ? index->candidates(*identifier) : QList<int>{};
        // A name that several disks may carry is resolved on the whole state.
        if (picks.size() <= 1) {
            if (auto view = indexedView(*index, *opened, picks))
                return view;
        }
    }
    // This may write the index under a shared lock, with other readers doing the same. Each writes
    // a temporary file and renames it, so the index at the path is a complete one.
    return parseWhole(m_folder, *opened, error);
}

// Empties the cache and closes the descriptors it kept open; views still held by callers remain
// usable.
void StateStore::forgetParsedStates()
{
    std::lock_guard lock(parsedLock());
    parsedStates().clear();
}

std::shared_ptr<const StateView> StateStore::viewFor(const QString &identifier, QString *error) const
{
    return partialView(&identifier, error);
}

std::shared_ptr<const StateView> StateStore::viewWithoutDisks(QString *error) const
{
    return partialView(nullptr, error);
}

// Expects the caller to hold the exclusive lock. Until commit succeeds the previous state file
// stays in place, so a failed save loses nothing already stored.
bool StateStore::save(const State &state, QString *error) const
{
    QSaveFile file(m_folder.stateFile());
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    // Limits the file to its owner, as the state carries password and passphrase hashes.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The result of write needs no check here: QSaveFile remembers a write error and commit then
    // fails.
    file.write(QJsonDocument(state.toJson()).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        setError(error, QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
        return false;
    }
    return true;
}

// The lock ends on return, so the view is a snapshot that another process may already have
// outdated. A change that depends on the current state belongs in update().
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

// Runs `change` between load and save under one exclusive lock, so no other update through the
// store falls in between. `change` must not call the locking methods for the same folder: flock
// treats a second open of the lock file as a rival even within one process, and the call would
// wait forever.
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
    // The loaded view is shared with the cache, so the change is made on a copy.
    State state = current->state();
    // False from `change` means there is nothing to save and is not an error, so a true result
    // does not prove that the file was written.
    if (!change(state))
        return true;
    return save(state, error);
}

// Replaces the state without loading the old one, so it also works when the state file does not
// exist yet or cannot be parsed.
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
