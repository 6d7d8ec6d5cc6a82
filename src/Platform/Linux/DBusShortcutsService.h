#pragma once

#include "Platform/AutomationAction.h"

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

/// The automation endpoint of the running application: one object on the
/// session bus with one method per action. An action takes no argument or the
/// one its `argumentSignature` names; the reply is its value (when it has one:
/// a text, a Boolean, or entities as an array of dictionaries) followed by its
/// dialog (when it has one); a failure is the error
/// `ShortcutsBusNames::failedError` carrying the failure's text.
///
/// Mounting, unmounting and ejecting are the user's business: a caller whose
/// connection belongs to another user is refused with the access-denied error
/// before anything runs. Replies are sent when the action ends, so the main
/// loop stays free meanwhile and actions may overlap.
class DBusShortcutsService : public QDBusVirtualObject {
    Q_OBJECT
public:
    /// Finds the user id of a bus connection (by its unique name) and hands it
    /// to the callback, or nothing when the bus could not tell.
    using CallerUidLookup =
        std::function<void(const QString &sender, std::function<void(std::optional<uint> uid)> answer)>;

    /// `callerUid` empty: ask the bus daemon (GetConnectionUnixUser), without blocking.
    explicit DBusShortcutsService(QList<AutomationAction> actions,
                                  QDBusConnection bus = QDBusConnection::sessionBus(),
                                  CallerUidLookup callerUid = {}, QObject *parent = nullptr);
    ~DBusShortcutsService() override;

    /// Puts the object on the bus and asks for the service name; false, with
    /// the reason in `error`, when that fails (no bus). While another instance
    /// holds the name (a relaunch overlaps the quitting one), the request waits
    /// in the bus's queue and the name comes when that instance lets it go.
    bool start(QString *error);
    /// True once the service name is this instance's.
    bool ownsName() const;

    QString introspect(const QString &path) const override;
    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override;

private:
    const AutomationAction *actionForMethod(const QString &method) const;
    void run(const QString &method, const QDBusMessage &message, QDBusConnection connection);
    /// The reply's value in the type the method declares.
    static QVariant busValue(const QString &signature, const QVariant &value);
    void askBusForUid(const QString &sender, std::function<void(std::optional<uint>)> answer);

    QList<AutomationAction> m_actions;
    QDBusConnection m_bus;
    CallerUidLookup m_callerUid;
    bool m_registeredObject = false;
    bool m_ownsName = false;
    bool m_queuedForName = false;
};

} // namespace larkspire
