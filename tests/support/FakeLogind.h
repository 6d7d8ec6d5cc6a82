#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>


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

    /// Suspends as logind does: sends PrepareForSleep(true), then "sleeps"
    /// once every delay inhibitor held at that moment is released, or when
    /// `delayMaxUSec` has passed, whichever comes first. `onSuspend` runs at
    /// that moment (told whether the limit was reached), before anything else
    /// of the event loop: what it sees is what went to sleep.
    bool suspend(std::function<void(bool byLimit)> onSuspend);
    /// Restarts as logind does: leaves the bus and comes back with a new unique
    /// name, having forgotten every inhibitor it handed out before (they no
    /// longer hold a suspend). False with the reason in `error`.
    bool restart(QString *error);
    /// The last suspend has happened.
    bool hasSuspended() const { return m_suspended; }
    qulonglong inhibitDelayMaxUSec() const { return delayMaxUSec; }

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &who, const QString &why, const QString &mode);
    QDBusObjectPath GetSession(const QString &) { return GetSessionByPID(0); }
    QDBusObjectPath GetSessionByPID(uint) { return QDBusObjectPath(sessionPath); }

private:
    bool serve(QString *error);
    void suspendNow(bool byLimit);
    void checkInhibitors();

    QDBusConnection m_bus{QString()};
    bool m_started = false;
    /// Inhibitors before this index were handed out before a restart.
    int m_firstKnown = 0;
    bool m_suspended = false;
    bool m_suspending = false;
    QList<int> m_awaited;
    std::vector<std::unique_ptr<QSocketNotifier>> m_watchers;
    std::unique_ptr<QTimer> m_limit;
    std::function<void(bool)> m_onSuspend;
};

} // namespace larkspire::test
