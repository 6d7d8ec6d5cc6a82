#pragma once

#include "Platform/UserNotifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>
#include <QSet>
#include <optional>

namespace larkspire {

/// User notifications through the desktop's notification server
/// (org.freedesktop.Notifications on the session bus). Every call is
/// asynchronous, so a hung server never blocks the main thread. A repeated
/// identifier passes the server id of its earlier notification for
/// replacement, also after a restart of the application within the login
/// session (the ids are kept in `NotificationIDFile`), as long as the same
/// server answers. Action and close signals count only from the current owner
/// of the server's name and only for ids this object's calls got back.
class DesktopNotifications : public QObject, public UserNotifications {
    Q_OBJECT
public:
    static inline const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString objectPath = QStringLiteral("/org/freedesktop/Notifications");
    /// The application's desktop entry (without ".desktop") and icon name, sent
    /// with every notice as its icon and its "desktop-entry" hint.
    static inline const QString desktopEntryName = QStringLiteral("com.tarnwick.larkspire");

    /// `idFile`: where the server ids are kept between runs (null: the
    /// runtime folder's `NotificationIDFile`; empty: nowhere).
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(),
                                  std::optional<QString> idFile = std::nullopt, QObject *parent = nullptr);

    void setResponseHandler(ResponseHandler handler) override;
    void setCategories(const QList<Category> &categories) override;
    void authorizationStatus(std::function<void(AuthorizationStatus)> completion) override;
    void requestAuthorization(std::function<void(bool, const std::optional<QString> &)> completion) override;
    void add(const Request &request, ErrorCompletion completion) override;
    /// The desktop's notification settings, through the installed platform's
    /// desktop services (GNOME's or KDE Plasma's page).
    std::optional<QString> openSystemNotificationSettings() override;
    DenialCause denialCause() const override { return m_cause; }

    /// Escapes "&", "<" and ">" for a server that reads markup in bodies.
    static QString escapedBody(const QString &body);

private Q_SLOTS:
    void actionInvoked(uint id, const QString &actionKey);
    void notificationClosed(uint id, uint reason);

private:
    /// Reads the server's capabilities; the completion gets them, or nothing
    /// when no server answered.
    void readCapabilities(std::function<void(const std::optional<QStringList> &)> completion);
    void send(const Request &request, const QStringList &capabilities, ErrorCompletion completion);
    /// The server now answering is `owner` (a unique bus name): ids handed
    /// out by another one mean nothing to it.
    void serverIs(const QString &owner);
    void saveServerIDs();

    QDBusConnection m_bus;
    ResponseHandler m_handler;
    QList<Category> m_categories;
    QHash<QString, uint> m_serverIDs; ///< request identifier → server id
    QString m_serverOwner;            ///< the unique bus name `m_serverIDs` came from
    QString m_idFile;
    QSet<uint> m_ownIDs;
    DenialCause m_cause = DenialCause::unknown;
};

} // namespace larkspire
