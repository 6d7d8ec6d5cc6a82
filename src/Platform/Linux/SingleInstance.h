#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QList>
#include <memory>
#include <optional>

class QThread;

namespace larkspire {

/// Keeps one running Larkspire per user. A lock file in `$XDG_RUNTIME_DIR` is
/// always taken, whatever bus a start reaches (none, an unreachable one, or one
/// started just for it), and the application's name on the session bus as well
/// where a bus answers. A later start that finds either held asks the holder to
/// show its popover or Settings window (through the socket beside the lock
/// file, or over the bus) instead of running a second copy, and exits.
/// The socket is answered on a thread of its own, so a holder that is still
/// starting takes the request at once; one that does not answer within a few
/// seconds is stopped or hung, and the later start says so.
class SingleInstance : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.tarnwick.larkspire.Instance")
public:
    /// What a later start asks the running instance to show.
    enum class Request { popover, settings };

    struct Claim {
        enum class Kind {
            /// This process is the one instance and answers later starts.
            first,
            /// Another instance runs and was asked to show what was requested.
            handedOver,
            /// Another instance holds the lock but did not take the request.
            failed,
        };
        Kind kind = Kind::first;
        /// For `handedOver` and `failed`: the line to print.
        QString message;
    };

    /// `runtimeDirectory` empty: `$XDG_RUNTIME_DIR`.
    explicit SingleInstance(QDBusConnection bus = QDBusConnection::sessionBus(), QString runtimeDirectory = {},
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    /// Takes the lock, or hands `request` over to the instance holding it.
    /// Blocks while the holder answers (a few seconds at most).
    Claim claim(Request request);
    /// Requests taken before this call are kept and emitted now; later ones are
    /// emitted as they come. Called once whatever shows the windows is connected.
    void acceptRequests();
    /// Lets the lock go, at quit, so that a relaunch can take it at once, and
    /// removes the lock file and the socket beside it.
    void release();

    /// The request's name on the bus and the socket ("popover", "settings").
    static QString requestName(Request request);

    static inline const QString objectPath = QStringLiteral("/com/tarnwick/larkspire/Instance");
    static inline const QString interfaceName = QStringLiteral("com.tarnwick.larkspire.Instance");
    /// How long a later start waits for the holder's answer.
    static constexpr int handOverTimeoutMs = 3'000;
    /// The lock file (holding the owner's process id) and the socket in the runtime folder.
    static inline const QString lockFileName = QStringLiteral("com.tarnwick.larkspire.lock");
    static inline const QString socketName = QStringLiteral("com.tarnwick.larkspire.socket");

public Q_SLOTS:
    /// Called over the bus by a later start of the same user: "popover" or "settings".
    Q_SCRIPTABLE void Activate(const QString &what);

Q_SIGNALS:
    /// A later start asked for `request`; emitted on the main thread.
    void requested(SingleInstance::Request request);

private:
    /// What taking the lock file came to: `first` with `taken` false when there
    /// is no runtime folder or the file cannot be locked at all.
    struct LockOutcome {
        Claim claim;
        bool taken = false;
    };
    LockOutcome claimLockFile(Request request);
    /// With the lock file taken (or none to take): the bus name too. A name
    /// held by another process is handed over to.
    std::optional<Claim> claimBusName(Request request);
    Claim handOverOnBus(Request request);
    void listenBesideLock();
    void stopListening();
    void deliver(Request request);

    QDBusConnection m_bus;
    QString m_runtimeDirectory;
    bool m_ownsName = false;
    bool m_registeredObject = false;
    int m_lockDescriptor = -1;
    QByteArray m_lockPath;
    /// The socket's server lives on this thread, in `m_listenerContext`.
    std::unique_ptr<QThread> m_listenerThread;
    QObject *m_listenerContext = nullptr;
    bool m_accepting = false;
    QList<Request> m_pending;
};

} // namespace larkspire
