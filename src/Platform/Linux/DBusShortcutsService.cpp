/*
 * Turns method calls from the session bus into runs of the actions given at construction. start()
 * registers the object before it asks for the name, so a caller that finds the name finds the
 * object too. handleMessage() checks interface, member and signature, then has the caller's user
 * id looked up; the answer comes through a callback that goes on to run(). The reply leaves only
 * when the action calls its reply handler, so a true from handleMessage() means the call was
 * taken, not that the action has ended.
 */
#include "Platform/Linux/DBusShortcutsService.h"

#include "Platform/Linux/ShortcutsBusNames.h"
#include "Utilities/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QPointer>

#include <unistd.h>

namespace larkspire {

DBusShortcutsService::DBusShortcutsService(QList<AutomationAction> actions, QDBusConnection bus,
                                           CallerUidLookup callerUid, QObject *parent)
    : QDBusVirtualObject(parent), m_actions(std::move(actions)), m_bus(std::move(bus)),
      m_callerUid(std::move(callerUid))
{
    // Entity lists cross the bus as arrays of dictionaries.
    qDBusRegisterMetaType<QList<QVariantMap>>();
    // The default lookup may capture `this`, because it is stored in this object and called only
    // from handleMessage().
    if (!m_callerUid)
        m_callerUid = [this](const QString &sender, std::function<void(std::optional<uint>)> answer) {
            askBusForUid(sender, std::move(answer));
        };
}

DBusShortcutsService::~DBusShortcutsService()
{
    // Releasing also leaves the queue when the name never came.
    if (m_ownsName || m_queuedForName)
        m_bus.unregisterService(ShortcutsBusNames::service);
    if (m_registeredObject)
        m_bus.unregisterObject(ShortcutsBusNames::objectPath);
}

bool DBusShortcutsService::start(QString *error)
{
    if (!m_bus.isConnected()) {
        *error = QStringLiteral("No session bus: %1").arg(m_bus.lastError().message());
        return false;
    }
    // SingleNode registers this one path; calls to paths below it do not reach handleMessage().
    if (!m_bus.registerVirtualObject(ShortcutsBusNames::objectPath, this, QDBusConnection::SingleNode)) {
        *error = QStringLiteral("The Shortcuts object could not be put on the session bus");
        return false;
    }
    // Set at once, so that the destructor takes the object off the bus even when a later step of
    // start() fails.
    m_registeredObject = true;
    QDBusConnectionInterface *bus = m_bus.interface();
    if (!bus) {
        *error = QStringLiteral("The session bus does not answer");
        return false;
    }
    // A relaunch overlaps the quitting instance for a moment: queue for the
    // name instead of failing, and the bus hands it over when the old one goes.
    connect(bus, &QDBusConnectionInterface::serviceRegistered, this, [this](const QString &name) {
        // The signal comes for any name this connection acquires. When the name was granted at
        // once, m_ownsName is already set and the signal changes nothing.
        if (name != ShortcutsBusNames::service || m_ownsName)
            return;
        m_ownsName = true;
        m_queuedForName = false;
        Log::app().notice("Took the name %{public}s on the session bus", {name});
    });
    // Requested after the signal is connected, so that a handover soon after queueing is not
    // missed. DontAllowReplacement keeps a later instance from taking the name away while this one
    // runs.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = bus->registerService(
        ShortcutsBusNames::service, QDBusConnectionInterface::QueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        *error = QStringLiteral("The name %1 could not be requested: %2")
                     .arg(ShortcutsBusNames::service, reply.error().message());
        return false;
    }
    if (reply.value() == QDBusConnectionInterface::ServiceQueued) {
        m_queuedForName = true;
        Log::app().notice("Another instance holds %{public}s; waiting for it to quit", {ShortcutsBusNames::service});
    } else {
        m_ownsName = true;
    }
    // Waiting in the queue counts as success too; ownsName() tells the two apart.
    return true;
}

bool DBusShortcutsService::ownsName() const
{
    return m_ownsName;
}

QString DBusShortcutsService::introspect(const QString &) const
{
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(ShortcutsBusNames::interface);
    for (const AutomationAction &action : m_actions) {
        xml += QStringLiteral("    <method name=\"%1\">\n").arg(AutomationAction::methodName(action.title));
        if (!action.argumentSignature.isEmpty())
            xml += QStringLiteral("      <arg name=\"argument\" type=\"%1\" direction=\"in\"/>\n")
                       .arg(action.argumentSignature);
        // The order of the out arguments, value before dialog, must match the list that run()
        // builds for its reply.
        if (!action.valueSignature.isEmpty())
            xml += QStringLiteral("      <arg name=\"value\" type=\"%1\" direction=\"out\"/>\n")
                       .arg(action.valueSignature.toHtmlEscaped());
        if (action.hasDialog)
            xml += QStringLiteral("      <arg name=\"dialog\" type=\"s\" direction=\"out\"/>\n");
        xml += QStringLiteral("    </method>\n");
    }
    xml += QStringLiteral("  </interface>\n");
    return xml;
}

// The pointer leads into m_actions and is good only while that list stays unchanged. If two titles
// give the same method name, the first action in the list wins.
const AutomationAction *DBusShortcutsService::actionForMethod(const QString &method) const
{
    for (const AutomationAction &action : m_actions) {
        if (AutomationAction::methodName(action.title) == method)
            return &action;
    }
    return nullptr;
}

bool DBusShortcutsService::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    if (!message.interface().isEmpty() && message.interface() != ShortcutsBusNames::interface)
        return false; // the bus library answers introspection and unknown interfaces
    QDBusConnection replyBus = connection;
    const AutomationAction *action = actionForMethod(message.member());
    if (!action) {
        if (message.interface().isEmpty())
            return false; // may be a standard method such as Introspect
        replyBus.send(message.createErrorReply(QDBusError::UnknownMethod,
                                               QStringLiteral("No action %1").arg(message.member())));
        return true;
    }
    // The signatures must be equal as strings: an action without an argument has an empty one, so
    // a call carrying "s" is answered with InvalidArgs.
    if (message.signature() != action->argumentSignature) {
        replyBus.send(message.createErrorReply(
            QDBusError::InvalidArgs, action->argumentSignature.isEmpty()
                                         ? QStringLiteral("%1 takes no arguments").arg(message.member())
                                         : QStringLiteral("%1 takes one argument of type %2")
                                               .arg(message.member(), action->argumentSignature)));
        return true;
    }

    const QString method = message.member();
    // The answer may come in a later turn of the loop, so the callback holds copies, a guarded
    // pointer to this object, and the method's name instead of a pointer into m_actions.
    QPointer<DBusShortcutsService> self(this);
    m_callerUid(message.service(), [self, method, message, replyBus](std::optional<uint> uid) {
        // A user id that could not be found is refused like a foreign one. This check precedes the
        // one for a vanished service, so nothing runs before the caller is known.
        if (!uid || *uid != uint(::getuid())) {
            Log::app().error("Refused the Shortcuts action %{public}s of a caller of another user (%{public}s)",
                             {method, uid ? QString::number(*uid) : QStringLiteral("unknown")});
            QDBusConnection(replyBus).send(message.createErrorReply(
                QDBusError::AccessDenied, QStringLiteral("Only the user running Larkspire may run its actions.")));
            return;
        }
        // A lookup passed to the constructor can answer after this object is gone. The default one
        // cannot, since its watcher is a child of this object.
        if (!self) {
            QDBusConnection(replyBus).send(
                message.createErrorReply(QDBusError::ServiceUnknown, QStringLiteral("Larkspire is quitting.")));
            return;
        }
        self->run(method, message, replyBus);
    });
    // The reply follows later; false would make the bus library answer the call with an error of
    // its own.
    return true;
}

void DBusShortcutsService::run(const QString &method, const QDBusMessage &message, QDBusConnection connection)
{
    const AutomationAction *action = actionForMethod(method);
    if (!action)
        return;
    // Copied out of the action because the reply handler can outlive this object; for the same
    // reason it does not capture `this` and converts with the static busValue().
    const QString valueSignature = action->valueSignature;
    const bool hasDialog = action->hasDialog;
    AutomationAction::ReplyHandler reply = [message, connection, valueSignature,
                                            hasDialog](const AutomationAction::Reply &reply) {
        QDBusConnection bus = connection;
        if (!reply.succeeded) {
            bus.send(message.createErrorReply(ShortcutsBusNames::failedError, reply.text));
            return;
        }
        // An action with value signature "b" and a dialog replies with two arguments, such as true
        // and the text; one with neither sends an empty reply, which still tells the caller that
        // it ended.
        QVariantList arguments;
        if (!valueSignature.isEmpty())
            arguments.append(busValue(valueSignature, reply.value));
        if (hasDialog)
            arguments.append(reply.text);
        bus.send(message.createReply(arguments));
    };
    if (action->argumentSignature.isEmpty()) {
        if (action->run)
            action->run(std::move(reply));
    } else if (action->runWithArgument) {
        // handleMessage() has already matched the signature, so the first argument has the type
        // the action declares.
        action->runWithArgument(message.arguments().value(0), std::move(reply));
    }
}

// The bus library derives the wire type from the type inside the QVariant, so the value must be
// converted first: a plain QVariantList would go out as "av", not as the declared "aa{sv}". Any
// signature without a branch here is sent as a string, so a new value type needs its own branch.
QVariant DBusShortcutsService::busValue(const QString &signature, const QVariant &value)
{
    if (signature == QStringLiteral("b"))
        return value.toBool();
    if (signature == QStringLiteral("aa{sv}")) {
        QList<QVariantMap> maps;
        for (const QVariant &entry : value.toList())
            maps.append(entry.toMap());
        return QVariant::fromValue(maps);
    }
    return value.toString();
}

void DBusShortcutsService::askBusForUid(const QString &sender, std::function<void(std::optional<uint>)> answer)
{
    QDBusConnectionInterface *bus = m_bus.interface();
    if (!bus) {
        // Here the answer comes before this function returns, otherwise from a later turn of the
        // loop; callers must cope with both.
        answer(std::nullopt);
        return;
    }
    auto *watcher = new QDBusPendingCallWatcher(
        bus->asyncCall(QStringLiteral("GetConnectionUnixUser"), sender), this);
    // With this object as the context, the answer is dropped when the service is destroyed first.
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [watcher, answer = std::move(answer)] {
                // Deleted later, not at once, because the watcher is still emitting the signal
                // that runs this code.
                watcher->deleteLater();
                const QDBusPendingReply<uint> reply = *watcher;
                if (reply.isError())
                    answer(std::nullopt);
                else
                    answer(reply.value());
            });
}

} // namespace larkspire
