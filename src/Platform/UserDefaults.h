#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <QVariant>
#include <QByteArray>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QFileSystemWatcher;

namespace larkspire {

/// The application's settings: typed values (Boolean, integer, double, string,
/// string list, data) kept in a property-list file and written atomically on every
/// change. Safe to read from any thread; `changed` is emitted on the thread that
/// wrote.
///
/// The file is shared with other programs (an editor, a `defaults write`): a
/// write merges into what the file holds at that moment, so only the keys this
/// object changed are written and another program's keys stay; and a change
/// another program makes to the file is taken in within a second (on the
/// thread this object was made on, when that thread has an event loop), with
/// `changedFromOutside` and then `changed` emitted for each key whose value it
/// changed. A key written here replaces what the file holds under it; a writer
/// whose value must not lose another program's change to the same key (a
/// saved list) merges it first (`changeFromOutside`).
class UserDefaults : public QObject {
    Q_OBJECT
public:
    /// Settings kept in memory only (tests).
    UserDefaults();
    /// Settings kept in `filePath`; a damaged file is moved aside as
    /// "<file>.damaged-<UTC time stamp>" (the newest five copies are kept) and
    /// the settings start empty. `now` stamps the copies (tests).
    explicit UserDefaults(QString filePath, std::function<QDateTime()> now = {});
    ~UserDefaults() override;

    /// How many set-aside copies of damaged settings files are kept.
    static constexpr int kKeptDamagedCopies = 5;

    /// The instance the running application uses (the installed platform's).
    static UserDefaults &standard();

    /// One value of the settings file at `filePath`, read without a store: the
    /// file is only read, never repaired, set aside or made private. Invalid
    /// when the file is missing, cannot be read or parsed, or has no such key.
    /// For programs beside the application (the command-line client, a second
    /// start), which must leave the running one's settings as they are.
    static QVariant readValueOnly(const QString &filePath, const QString &key);

    QString filePath() const { return m_filePath; }

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    QStringList keys() const;

    /// Registered defaults answer reads of keys that were never written.
    void registerDefaults(const QVariantMap &defaults);

    bool boolValue(const QString &key, bool fallback = false) const;
    qint64 integerValue(const QString &key, qint64 fallback = 0) const;
    double doubleValue(const QString &key, double fallback = 0) const;
    std::optional<QString> stringValue(const QString &key) const;
    /// Absent when there is no value or it is not a list of strings.
    std::optional<QStringList> stringListValue(const QString &key) const;
    /// A value read as a list of strings; absent when it is none.
    static std::optional<QStringList> stringList(const QVariant &value);
    /// Absent when there is no value or it is not data.
    std::optional<QByteArray> dataValue(const QString &key) const;

    /// Reads the file again and takes in what another program changed there
    /// since this object last read or wrote it, emitting `changed` for each
    /// key whose value that changed. A damaged file is logged and left as it
    /// is, and the settings in use stay; a missing file changes nothing. The
    /// file's watcher calls it; call it to take a change in at once.
    void reload();

    /// How long the file stays quiet before a change made from outside is
    /// read: an editor that writes in place has finished by then.
    static constexpr int kSettleMs = 100;

    /// Where the damaged settings file found by the last load was kept; absent
    /// when the file was sound (or there was none).
    std::optional<QString> damagedCopy() const;

    /// What the file holds under `key` now when another program changed it
    /// there since this object last read or wrote the file and that change is
    /// not taken in yet (an invalid value: removed there); nullopt when not, or
    /// when there is no sound file. The file is only read: a writer about to
    /// replace the key merges it first.
    std::optional<QVariant> changeFromOutside(const QString &key) const;

Q_SIGNALS:
    /// Any write, ours or another program's.
    void changed(const QString &key);
    /// Another program's change, taken in (emitted before `changed`): the
    /// owners of the key follow it as they follow their own controls.
    void changedFromOutside(const QString &key);

private:
    /// What the file holds now.
    struct FileContents {
        enum class State { missing, unreadable, damaged, sound };
        State state = State::missing;
        QByteArray bytes;
        QVariantMap values;
        QString error;
    };
    FileContents readFile() const;

    void loadLocked();
    /// Writes the settings, merged into the file as it is now; the keys whose
    /// values came from the file (changed there by another program) are
    /// added to `takenIn`.
    void saveLocked(const QSet<QString> &changedKeys, QStringList *takenIn);
    /// Takes the keys another program changed (those where `current` differs
    /// from what this object last read or wrote) into the settings, except
    /// `keep`; adds those whose value changed to `takenIn`.
    void takeInLocked(const QVariantMap &current, const QSet<QString> &keep, QStringList *takenIn);
    void setAsideDamagedLocked(const QString &why);
    void watchFile();
    void fileTouched();

    QString m_filePath;
    mutable std::mutex m_mutex;
    QVariantMap m_values;
    QVariantMap m_defaults;
    /// The file as this object last read or wrote it: the base of the merge.
    QVariantMap m_fileValues;
    QByteArray m_fileBytes;
    std::function<QDateTime()> m_now;
    std::optional<QString> m_damagedCopy;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    /// Whether the file itself is watched (else at most its folder is).
    bool m_watchingFile = false;
    QTimer m_settle;
};

} // namespace larkspire
