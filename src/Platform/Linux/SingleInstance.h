#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace larkspire {

/// Keeps one running Larkspire per user. The application's name on the
/// session bus is the lock: the first start owns it, and a later start asks
/// the owner to show its popover or Settings window instead of running a
/// second copy. Without a session bus, a lock file in `$XDG_RUNTIME_DIR` is
/// the lock and a local socket beside it carries the request.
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
    /// Lets the lock go, at quit, so that a relaunch can take it at once.
    void release();

    /// The request's name on the bus and the socket ("popover", "settings").
    static QString requestName(Request request);

    static inline const QString objectPath = QStringLiteral("/com/tarnwick/larkspire/Instance");
    static inline const QString interfaceName = QStringLiteral("com.tarnwick.larkspire.Instance");
    /// The lock file and the socket in the runtime folder.
    static inline const QString lockFileName = QStringLiteral("com.tarnwick.larkspire.lock");
    static inline const QString socketName = QStringLiteral("com.tarnwick.larkspire.socket");

public Q_SLOTS:
    /// Called over the bus by a later start of the same user: "popover" or "settings".
    Q_SCRIPTABLE void Activate(const QString &what);

Q_SIGNALS:
    /// A later start asked for `request`; emitted on the main thread.
    void requested(SingleInstance::Request request);

private:
    Claim claimOnBus(Request request);
    Claim claimWithLockFile(Request request);
    bool listenBesideLock();
    void answerLocalConnections();

    QDBusConnection m_bus;
    QString m_runtimeDirectory;
    bool m_ownsName = false;
    bool m_registeredObject = false;
    int m_lockDescriptor = -1;
    std::unique_ptr<QLocalServer> m_server;
};

} // namespace larkspire
