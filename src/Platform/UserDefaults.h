#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <QVariant>
#include <functional>
#include <mutex>
#include <optional>

namespace larkspire {

/// The application's settings: typed values (Boolean, integer, double, string,
/// string list, data) kept in a property-list file and written atomically on every
/// change. Safe to read from any thread; `changed` is emitted on the thread that
/// wrote.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    /// Settings kept in memory only (tests).
    UserDefaults();
    /// Settings kept in `filePath`; a damaged file is moved aside as
    /// "<file>.damaged-<UTC time stamp>" (the newest five copies are kept) and
    /// the settings start empty. `now` stamps the copies (tests).
    explicit UserDefaults(QString filePath, std::function<QDateTime()> now = {});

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
    /// Absent when there is no value or it is not data.
    std::optional<QByteArray> dataValue(const QString &key) const;

    /// Reloads the file (after another process changed it).
    void reload();

    /// Where the damaged settings file found by the last load was kept; absent
    /// when the file was sound (or there was none).
    std::optional<QString> damagedCopy() const;

Q_SIGNALS:
    void changed(const QString &key);

private:
    void loadLocked();
    void saveLocked();
    void setAsideDamagedLocked(const QString &why);

    QString m_filePath;
    mutable std::mutex m_mutex;
    QVariantMap m_values;
    QVariantMap m_defaults;
    std::function<QDateTime()> m_now;
    std::optional<QString> m_damagedCopy;
};

} // namespace larkspire
