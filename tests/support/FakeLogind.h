#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

namespace larkspire::test {

/// logind's manager as far as the application uses it, served on the test's
/// private bus by `start`: Inhibit hands out the write end of a pipe whose read
/// end it keeps, so a closed inhibitor shows as end of file; the session found
/// is always `sessionPath`.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
    Q_PROPERTY(qulonglong InhibitDelayMaxUSec READ inhibitDelayMaxUSec)
public:
    static inline const QString sessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

    QStringList inhibitCalls;
    QList<int> readEnds;
    /// What the InhibitDelayMaxUSec property answers (logind's default: 5 s).
    qulonglong delayMaxUSec = 5'000'000;

    ~FakeLogind() override;

    /// Serves this object as logind on a connection of its own to the system
    /// bus (pointed at the private bus); false with the reason in `error`.
    bool start(QString *error);
    /// The connection logind's signals come from.
    QDBusConnection &bus() { return m_bus; }
    /// Sends a signal from logind.
    bool send(const QString &path, const QString &interface, const QString &name, const QVariantList &arguments = {});
    bool prepareForSleep(bool starting);

    /// True once every writer of the `index`th inhibitor has closed it.
    bool released(int index) const;
    qulonglong inhibitDelayMaxUSec() const { return delayMaxUSec; }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode);
    QDBusObjectPath GetSession(const QString &) { return GetSessionByPID(0); }
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(sessionPath); }

private:
    QDBusConnection m_bus{QString()};
    bool m_started = false;
};

} // namespace larkspire::test
