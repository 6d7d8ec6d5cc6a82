#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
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
    /// Settings kept in `filePath`; a damaged file is set aside as
    /// "<file>.damaged" and the settings start empty.
    explicit UserDefaults(QString filePath);

    /// The instance the running application uses (the installed platform's).
    static UserDefaults &standard();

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

Q_SIGNALS:
    void changed(const QString &key);

private:
    void loadLocked();
    void saveLocked();

    QString m_filePath;
    mutable std::mutex m_mutex;
    QVariantMap m_values;
    QVariantMap m_defaults;
};

} // namespace larkspire
