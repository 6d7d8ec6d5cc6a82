#include "state/StateStore.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QSaveFile>

#include <memory>
#include <mutex>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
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

// The last state parsed in this process per state file, by the file's bytes:
// an unchanged file (the common case: most calls only read) is not parsed again.
// Comparing the bytes rather than the file's times keeps two quick writes of
// the same size apart.
struct ParsedState {
    QByteArray bytes;
    State state;
};

std::mutex &parsedLock()
{
    static std::mutex mutex;
    return mutex;
}

QHash<QString, std::shared_ptr<const ParsedState>> &parsedStates()
{
    static QHash<QString, std::shared_ptr<const ParsedState>> states;
    return states;
}

} // namespace

std::optional<State> StateStore::load(QString *error) const
{
    QFile file(m_folder.stateFile());
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    {
        std::lock_guard lock(parsedLock());
        const std::shared_ptr<const ParsedState> parsed = parsedStates().value(file.fileName());
        if (parsed && parsed->bytes == bytes)
            return parsed->state;
    }
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (!doc.isObject()) {
        setError(error, QStringLiteral("%1 is damaged: %2").arg(file.fileName(), parseError.errorString()));
        return std::nullopt;
    }
    QString why;
    auto state = State::fromJson(doc.object(), &why);
    if (!state) {
        setError(error, QStringLiteral("%1 is damaged: %2").arg(file.fileName(), why));
        return state;
    }
    std::lock_guard lock(parsedLock());
    // A process works with a folder or two; tests make many one after another.
    if (parsedStates().size() >= 8 && !parsedStates().contains(file.fileName()))
        parsedStates().clear();
    parsedStates().insert(file.fileName(), std::make_shared<const ParsedState>(ParsedState{bytes, *state}));
    return state;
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

std::optional<State> StateStore::read(QString *error) const
{
    FileLock lock(m_folder.lockFile(), false);
    if (!lock.locked()) {
        setError(error, QStringLiteral("cannot lock %1: %2").arg(m_folder.lockFile(), lock.error()));
        return std::nullopt;
    }
    return load(error);
}

bool StateStore::update(const std::function<bool(State &)> &change, QString *error) const
{
    FileLock lock(m_folder.lockFile(), true);
    if (!lock.locked()) {
        setError(error, QStringLiteral("cannot lock %1: %2").arg(m_folder.lockFile(), lock.error()));
        return false;
    }
    auto state = load(error);
    if (!state)
        return false;
    if (!change(*state))
        return true;
    return save(*state, error);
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
