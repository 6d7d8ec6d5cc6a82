/*
 * Shows notices through the desktop's notification server over D-Bus and turns the server's
 * signals back into responses. A notice first asks for the server's capabilities, and send builds
 * the real call from the answer; both replies arrive later through watchers, and serverIs compares
 * their sender with the known server and drops the ids of an earlier one. m_serverIDs maps request
 * identifiers to server ids for replacement and is kept on disk, while m_ownIDs holds the ids
 * received in this run and decides which signals count.
 */
#include "Platform/Linux/DesktopNotifications.h"

#include "Platform/DesktopServices.h"
#include "Platform/Linux/NotificationIDFile.h"
#include "Platform/Platform.h"
#include "Utilities/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>
#include <QVariantMap>

namespace larkspire {

namespace {
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");
const QString defaultActionKey = QStringLiteral("default");
// A notification server that takes longer than this is treated as absent.
constexpr int callTimeoutMs = 10'000;
} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, std::optional<QString> idFile, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_idFile(idFile.value_or(NotificationIDFile::defaultPath()))
{
    if (!m_idFile.isEmpty()) {
        QString error;
        if (const std::optional<NotificationIDFile::Contents> kept = NotificationIDFile::read(m_idFile, &error)) {
            // Restored ids serve replacement only. They are not put into m_ownIDs, so signals for
            // a notice of an earlier run are ignored until this run posts it again.
            m_serverOwner = kept->server;
            m_serverIDs = kept->ids;
        } else if (!error.isEmpty()) {
            // Then notices posted again show anew; the next one writes a sound file.
            Log::app().info("The ids of earlier notices are not read back: the file is %{public}s", {error});
        }
    }
    // Naming the service makes the bus deliver only what its current owner sends.
    m_bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    // The slots are found by their written signature, so a renamed slot or a changed parameter
    // shows up at run time and not when compiling.
    m_bus.connect(serviceName, objectPath, interfaceName, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint)));
}

QString DesktopNotifications::escapedBody(const QString &body)
{
    // One pass over the source text: the ampersand of an inserted entity is not escaped a second
    // time, which chained replacements in the wrong order would do.
    QString result;
    result.reserve(body.size());
    for (const QChar c : body) {
        if (c == QLatin1Char('&'))
            result += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            result += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            result += QStringLiteral("&gt;");
        else
            result += c;
    }
    return result;
}

void DesktopNotifications::setResponseHandler(ResponseHandler handler)
{
    m_handler = std::move(handler);
}

void DesktopNotifications::setCategories(const QList<Category> &categories)
{
    // Read when a notice is sent, so a new list affects later notices and not those already shown.
    m_categories = categories;
}

void DesktopNotifications::readCapabilities(std::function<void(const std::optional<QStringList> &)> completion)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("GetCapabilities"));
    // The watcher is a child of this object, and the object is also the connection's context: if
    // it is destroyed before the answer, the completion is not called.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, completion = std::move(completion)] {
        // Deleted later and not at once, because the watcher is still emitting its signal and is
        // read again below.
        watcher->deleteLater();
        QDBusPendingReply<QStringList> reply = *watcher;
        if (reply.isError()) {
            m_cause = DenialCause::noServer;
            completion(std::nullopt);
            return;
        }
        // An answer disproves only "no server". A refusal stays recorded until a notice is
        // accepted, since reading capabilities does not show that notices are allowed.
        if (m_cause == DenialCause::noServer)
            m_cause = DenialCause::unknown;
        // Comes before the completion, because the completion may call send, which looks up ids
        // that must belong to this server.
        serverIs(watcher->reply().service());
        completion(reply.value());
    });
}

void DesktopNotifications::authorizationStatus(std::function<void(AuthorizationStatus)> completion)
{
    // A server that answers is the desktop's permission, unless it refused the
    // last notice; none is a refusal.
    readCapabilities([this, completion = std::move(completion)](const std::optional<QStringList> &capabilities) {
        completion(capabilities && m_cause != DenialCause::refused ? AuthorizationStatus::authorized
                                                                   : AuthorizationStatus::denied);
    });
}

// Success means only that a server answered; unlike authorizationStatus, an earlier refusal is not
// considered here.
void DesktopNotifications::requestAuthorization(std::function<void(bool, const std::optional<QString> &)> completion)
{
    readCapabilities([completion = std::move(completion)](const std::optional<QStringList> &capabilities) {
        if (capabilities)
            completion(true, std::nullopt);
        else
            completion(false, QStringLiteral("No notification server is running."));
    });
}

void DesktopNotifications::add(const Request &request, ErrorCompletion completion)
{
    QPointer<DesktopNotifications> self(this);
    readCapabilities([self, request, completion = std::move(completion)](const std::optional<QStringList> &caps) {
        if (!self)
            return;
        if (!caps) {
            completion(QStringLiteral("No notification server is running."));
            return;
        }
        self->send(request, *caps, completion);
    });
}

void DesktopNotifications::send(const Request &request, const QStringList &capabilities, ErrorCompletion completion)
{
    // The protocol takes a flat list of keys and labels in turn. "default" stands for a click on
    // the notice itself and has an empty label; each matching category then adds one pair, so one
    // match gives four strings.
    QStringList actions{defaultActionKey, QString()};
    if (capabilities.contains(QStringLiteral("actions")) && request.categoryIdentifier) {
        for (const Category &category : m_categories) {
            if (category.identifier == *request.categoryIdentifier)
                actions << category.actionIdentifier << category.actionTitle;
        }
    }
    // Names in bodies are outside text: a markup server must show them literally.
    const QString body =
        capabilities.contains(QStringLiteral("body-markup")) ? escapedBody(request.body) : request.body;
    // The desktop entry lets the server group Larkspire's notices and find its
    // name and icon; the icon is the installed theme icon of the same name.
    const QVariantMap hints{{QStringLiteral("suppress-sound"), true},
                            {QStringLiteral("desktop-entry"), desktopEntryName}};
    // An id of 0 asks the server for a new notice instead of a replacement.
    const uint replaces = m_serverIDs.value(request.identifier, 0);

    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("Notify"));
    // Order and types must match the Notify signature: the replaced id is unsigned, and the
    // closing -1 is a signed int that leaves the display time to the server.
    call << QStringLiteral("Larkspire") << replaces << desktopEntryName << request.title << body << actions << hints
         << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, identifier = request.identifier, completion = std::move(completion)] {
                watcher->deleteLater();
                QDBusPendingReply<uint> reply = *watcher;
                if (reply.isError()) {
                    // A server that answers but refuses: notifications are off in the desktop.
                    if (reply.error().type() != QDBusError::NoReply && reply.error().type() != QDBusError::Timeout
                        && reply.error().type() != QDBusError::ServiceUnknown)
                        m_cause = DenialCause::refused;
                    // Some errors carry no message; the error's name then stands in, so the caller
                    // still gets a text.
                    completion(reply.error().message().isEmpty() ? reply.error().name() : reply.error().message());
                    return;
                }
                m_cause = DenialCause::unknown;
                // Must come before the inserts below: when the owner has changed, serverIs empties
                // both tables and would take the new id with them.
                serverIs(watcher->reply().service());
                // A replacement that keeps its id leaves the file as it is. An unknown identifier
                // reads as 0, which the protocol never hands out, so a first notice counts as
                // changed.
                const bool changed = m_serverIDs.value(identifier) != reply.value();
                m_serverIDs.insert(identifier, reply.value());
                m_ownIDs.insert(reply.value());
                if (changed)
                    saveServerIDs();
                completion(std::nullopt);
            });
}

std::optional<QString> DesktopNotifications::openSystemNotificationSettings()
{
    DesktopServices *desktop = Platform::isInstalled() ? Platform::current().desktop : nullptr;
    if (!desktop)
        return QStringLiteral("No desktop services");
    QString error;
    if (desktop->openNotificationSettings(&error))
        return std::nullopt;
    return error;
}

void DesktopNotifications::actionInvoked(uint id, const QString &actionKey)
{
    // Only the name's owner gets here (the match names it); ids are checked too.
    if (!m_ownIDs.contains(id) || !m_handler)
        return;
    // Other keys are the action identifiers that send put into the list, so they go to the handler
    // as they are.
    m_handler(actionKey == defaultActionKey ? defaultActionIdentifier : actionKey);
}

void DesktopNotifications::notificationClosed(uint id, uint)
{
    // An id not in the set belongs to another application's notice or to an earlier run; the saved
    // ids stay as they are.
    if (!m_ownIDs.remove(id))
        return;
    for (auto it = m_serverIDs.begin(); it != m_serverIDs.end(); ++it) {
        if (it.value() == id) {
            m_serverIDs.erase(it);
            saveServerIDs();
            break;
        }
    }
}

void DesktopNotifications::serverIs(const QString &owner)
{
    // A reply without a sender name says nothing about the server, so it must not wipe the ids.
    if (owner.isEmpty() || owner == m_serverOwner)
        return;
    // A restarted server numbers its notices anew: an old id could now be a
    // notice of another application.
    m_serverOwner = owner;
    // The file is not written here. The next accepted notice finds its identifier missing, counts
    // as changed and saves the new owner with its ids.
    m_serverIDs.clear();
    m_ownIDs.clear();
}

void DesktopNotifications::saveServerIDs()
{
    if (m_idFile.isEmpty())
        return;
    QString error;
    // Owner and ids are written together, since the ids can be used at the next start only if the
    // same owner answers. A failure is just logged: the notices themselves are not affected.
    if (!NotificationIDFile::write(m_idFile, {m_serverOwner, m_serverIDs}, &error))
        Log::app().info("The ids of the notices shown are not kept for the next start: %{public}s", {error});
}

} // namespace larkspire
