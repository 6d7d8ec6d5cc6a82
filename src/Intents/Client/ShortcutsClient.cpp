/*
 * Parses the command line, then either prints the App Shortcuts from built-in data or makes one
 * blocking D-Bus call to the running application. Calls go through a shared path that first asks
 * the bus whether the application is registered, then probes whether it answers, and only then
 * sends the real request with its long timeout. Results go to the output stream and usage or
 * failure texts to the error stream, while the exit code travels back as the return value. Titles
 * are handled in English internally and translated when shown.
 */
#include "Intents/Client/ShortcutsClient.h"

#include "Intents/Client/ActionTitles.h"
#include "Intents/Client/BusFailureCause.h"
#include "Intents/IntentCatalog.h"
#include "Intents/LarkspireShortcuts.h"
#include "Platform/AutomationAction.h"
#include "Platform/Linux/ShortcutsBusNames.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace larkspire {
namespace {
const QString kListCommand = QStringLiteral("list-shortcuts");
const QString kListVolumes = QStringLiteral("list-volumes");
const QString kListShares = QStringLiteral("list-shares");
const QString kSymbolsOption = QStringLiteral("--symbols");

QByteArray entitiesAsJson(const QList<QVariantMap> &entities)
{
    // An empty list still prints as a JSON array, so a script reading the output gets valid JSON.
    QJsonArray array;
    for (const QVariantMap &entity : entities)
        array.append(QJsonObject::fromVariantMap(entity));
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

/// The entities of a reply's array of dictionaries.
QList<QVariantMap> entitiesOf(const QVariant &value)
{
    QList<QVariantMap> entities;
    // A list of dictionaries arrives still packed in a QDBusArgument. Anything else, including the
    // invalid value that stands for a missing first argument, gives an empty list.
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        value.value<QDBusArgument>() >> entities;
    return entities;
}

} // namespace

QString ShortcutsClient::notRunningText()
{
    return tr("Larkspire is not running. Start it and try again.");
}

// The placeholder fills m_bus when no bus was given, and m_hasBus keeps that case apart from a bus
// that was given but failed to connect. The two get different messages. The streams are held by
// reference and must outlive the client.
ShortcutsClient::ShortcutsClient(std::optional<QDBusConnection> bus, QTextStream &out, QTextStream &err,
                                 const QString &busAddress)
    // A name no connection has: a connection that is not connected.
    : m_bus(bus.value_or(QDBusConnection(QStringLiteral("larkspire-no-session-bus")))), m_hasBus(bus.has_value()),
      m_busAddress(busAddress), m_out(out), m_err(err)
{
    qDBusRegisterMetaType<QList<QVariantMap>>();
}

// Compares with the English titles exactly, so a translated title must go through
// ActionTitles::englishOf first. A new action that takes an ID has to be added to one of these
// lists, or runAction will reject its ID.
ShortcutsClient::Parameter ShortcutsClient::parameterOf(const QString &title)
{
    static const QStringList volumeActions = {QStringLiteral("Mount Volume"), QStringLiteral("Unmount Volume"),
                                              QStringLiteral("Eject Volume"), QStringLiteral("Is Volume Mounted")};
    static const QStringList shareActions = {QStringLiteral("Mount Network Share"),
                                             QStringLiteral("Unmount Network Share")};
    if (volumeActions.contains(title))
        return Parameter::volume;
    if (shareActions.contains(title))
        return Parameter::share;
    return Parameter::none;
}

int ShortcutsClient::run(const QStringList &arguments)
{
    // Options come before "--"; after it every word is taken as it stands,
    // so an identifier may begin with "-".
    QStringList words;
    bool optionsEnded = false;
    bool symbols = false;
    for (const QString &argument : arguments) {
        // Only the first "--" is dropped. In `-- -- x` the second one is kept as a word, since
        // options have ended by then.
        if (!optionsEnded && argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && (argument == QStringLiteral("--help") || argument == QStringLiteral("-h"))) {
            // Help that was asked for is a success, so the error code usage() returns is
            // discarded. Words are read from left to right: an unknown option before `--help` is
            // reported instead.
            usage();
            return 0;
        } else if (!optionsEnded && argument == kSymbolsOption) {
            symbols = true;
        } else if (!optionsEnded && argument.startsWith(u'-') && argument.size() > 1) {
            return usageAfter(
                tr("Unknown option “%1”. Put an identifier that begins with “-” after “--”.").arg(argument));
        } else {
            words.append(argument);
        }
    }
    if (words.isEmpty() || words.first().isEmpty())
        return usage();
    const QString command = words.takeFirst();
    // Checked after the loop because the option may stand before or after the command: `--symbols
    // list-shortcuts` and `list-shortcuts --symbols` do the same.
    if (symbols && command != kListCommand)
        return usageAfter(tr("The option “%1” goes with “%2” only.").arg(kSymbolsOption, kListCommand));
    if (command == kListCommand || command == kListVolumes || command == kListShares) {
        if (!words.isEmpty())
            return usageAfter(tr("“%1” takes no ID.").arg(command));
        if (command == kListCommand)
            return listShortcuts(symbols);
        // The two lists are fetched by calling the application under a query title, in the same
        // way as an action.
        return listEntities(command == kListVolumes ? IntentCatalog::volumeOptions : IntentCatalog::shareOptions);
    }
    // A title in the interface language runs the action of that title. One
    // that is none of them is said so before anything else is looked at:
    // whatever words follow it, and whether or not Larkspire runs.
    const QString title = ActionTitles::englishOf(command);
    if (!ActionTitles::english().contains(title))
        return usageAfter(tr("Larkspire has no action titled “%1”.").arg(command));
    return runAction(title, words);
}

// The problem is printed above the usage text, and the result is the usage error code, so a caller
// can return this directly.
int ShortcutsClient::usageAfter(const QString &problem)
{
    m_err << problem << '\n';
    return usage();
}

int ShortcutsClient::usage()
{
    // The commands are typed as they stand in any language; an action's title
    // in English or in the interface language.
    const QString usageWord = tr("usage:");
    // Lines the further commands up under the first one whatever the translation's length:
    // "usage:" has 6 characters, so the indent is 7 spaces, one for the space after the word.
    const QString indent(usageWord.size() + 1, u' ');
    m_err << usageWord << " larkspire-shortcuts \"" << tr("ACTION TITLE") << "\" [--] [ID]   "
          << tr("run an action of the running Larkspire") << '\n'
          << indent << "larkspire-shortcuts list-volumes   " << tr("the volumes an action may name, as JSON") << '\n'
          << indent << "larkspire-shortcuts list-shares    " << tr("the saved network shares, as JSON") << '\n'
          << indent << "larkspire-shortcuts list-shortcuts [--symbols]   "
          << tr("list the ready-made App Shortcuts (with their symbols' names)") << '\n'
          << tr("actions:") << '\n';
    // Both the titles and the ID marks come from the data runAction uses, so the list shows an ID
    // exactly where one is accepted.
    for (const QString &title : ActionTitles::english()) {
        const Parameter parameter = parameterOf(title);
        m_err << "  " << ActionTitles::inInterfaceLanguage(title);
        if (parameter != Parameter::none)
            m_err << " ID";
        m_err << '\n';
    }
    m_err.flush();
    return usageError;
}

// Needs no bus and no running application: the shortcuts and their phrases come from
// LarkspireShortcuts.
int ShortcutsClient::listShortcuts(bool symbols)
{
    const QString name = LarkspireShortcuts::applicationName();
    for (const AppShortcut &shortcut : LarkspireShortcuts::appShortcuts()) {
        m_out << ActionTitles::inInterfaceLanguage(shortcut.shortTitle);
        // The symbol's name is the system's, of use to a developer only.
        if (symbols)
            m_out << '\t' << shortcut.systemImageName;
        m_out << '\n';
        for (const AppShortcutPhrase &phrase : shortcut.phrases)
            m_out << "  " << ActionTitles::phraseInInterfaceLanguage(phrase.text, name) << '\n';
    }
    m_out.flush();
    return 0;
}

std::optional<QString> ShortcutsClient::whyUnreachable()
{
    // Larkspire can only be running where the bus answers; a bus that cannot be
    // reached or refuses says nothing about whether it runs.
    if (!m_hasBus)
        return tr("No session bus runs here (DBUS_SESSION_BUS_ADDRESS is not set and XDG_RUNTIME_DIR holds no bus), "
                  "and Larkspire takes its actions over it. Run this in the desktop session where Larkspire runs.");
    // A connection that is not connected and one without an interface object are treated alike, as
    // a failed connection.
    QDBusConnectionInterface *daemon = m_bus.isConnected() ? m_bus.interface() : nullptr;
    if (!daemon)
        return tr("Could not connect to the session bus (%1), over which Larkspire takes its actions. "
                  "Run this in the desktop session where Larkspire runs.")
            .arg(BusFailureCause::ofConnection(m_bus.lastError().name(), m_busAddress));
    // The bus itself is asked, not the application. A failed question is kept apart from the
    // answer "no": the first says nothing about whether Larkspire runs.
    const QDBusReply<bool> registered = daemon->isServiceRegistered(ShortcutsBusNames::service);
    if (!registered.isValid())
        return tr("The session bus did not say whether Larkspire is running: %1")
            .arg(BusFailureCause::ofCall(registered.error().name()));
    if (!registered.value())
        return notRunningText();
    return std::nullopt;
}

// Must follow a whyUnreachable() that found nothing wrong, because the bus interface is used here
// without a null check. Waits at most answerCheckTimeoutMs for the probe.
std::optional<QString> ShortcutsClient::whyNotAnswering()
{
    // Introspection is answered on the application's main thread, where the
    // actions run: a stopped or hung application does not answer it, where
    // the action itself would keep the caller waiting for minutes.
    const QDBusReply<uint> pid = m_bus.interface()->servicePid(ShortcutsBusNames::service);
    const QDBusMessage probe = QDBusMessage::createMethodCall(
        ShortcutsBusNames::service, ShortcutsBusNames::objectPath, QStringLiteral("org.freedesktop.DBus.Introspectable"),
        QStringLiteral("Introspect"));
    const QDBusMessage answer = m_bus.call(probe, QDBus::Block, answerCheckTimeoutMs);
    // Any regular reply will do; its content is not looked at.
    if (answer.type() == QDBusMessage::ReplyMessage)
        return std::nullopt;
    const QString errorName = answer.errorName();
    // The name was registered a moment ago, so these errors mean that the application left the bus
    // between that check and the probe.
    if (errorName == QDBusError::errorString(QDBusError::ServiceUnknown) ||
        errorName == QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return notRunningText();
    // An error other than a missing answer came back promptly, so the advice about a hung process
    // would mislead.
    if (!BusFailureCause::isNoAnswer(errorName))
        return tr("Larkspire is running but could not be reached: %1").arg(BusFailureCause::ofCall(errorName));
    // 3000 milliseconds are shown as 3. The division is whole, so a timeout that is not a multiple
    // of 1000 would be shown rounded down.
    const QString seconds = QString::number(answerCheckTimeoutMs / 1000);
    if (pid.isValid() && pid.value() > 0)
        return tr("Larkspire is running but did not answer within %1 seconds. It may be stopped or hung: end "
                  "process %2, then start Larkspire again.")
            .arg(seconds, QString::number(pid.value()));
    return tr("Larkspire is running but did not answer within %1 seconds.").arg(seconds);
}

int ShortcutsClient::listEntities(const QString &queryTitle)
{
    QDBusMessage reply;
    int code = 0;
    // On failure call() has already told the user why and set the code, so nothing more is
    // printed.
    if (!call(queryTitle, {}, queryCallTimeoutMs, &reply, &code))
        return code;
    m_out << entitiesAsJson(entitiesOf(reply.arguments().value(0)));
    m_out.flush();
    return 0;
}

// The choices go to the error stream and the code is a usage error, so a script that forgot the ID
// gets no output it could take for a result.
int ShortcutsClient::missingParameter(const QString &title, Parameter parameter)
{
    // Shortcuts asks for a missing parameter; here the options are shown instead.
    QDBusMessage reply;
    int code = 0;
    const bool volume = parameter == Parameter::volume;
    if (!call(volume ? IntentCatalog::volumeOptions : IntentCatalog::shareOptions, {}, queryCallTimeoutMs, &reply,
              &code))
        return code;
    m_err << (volume ? tr("“%1” needs the id of a volume. Choose one of these:")
                     : tr("“%1” needs the id of a saved network share. Choose one of these:"))
                 .arg(ActionTitles::inInterfaceLanguage(title))
          << '\n'
          << entitiesAsJson(entitiesOf(reply.arguments().value(0)));
    m_err.flush();
    return usageError;
}

int ShortcutsClient::runAction(const QString &title, const QStringList &arguments)
{
    // The number of IDs is checked before the bus is touched, so a wrong command line is reported
    // the same way whether or not Larkspire runs. For "Mount Volume", two IDs are a usage error,
    // one is sent on, and none leads to the list of choices.
    const Parameter parameter = parameterOf(title);
    const QString shownTitle = ActionTitles::inInterfaceLanguage(title);
    if (parameter == Parameter::none && !arguments.isEmpty())
        return usageAfter(tr("“%1” takes no ID.").arg(shownTitle));
    if (arguments.size() > 1)
        return usageAfter(tr("“%1” takes one ID only.").arg(shownTitle));
    // The order of failures matters here: without a reachable application there are no choices to
    // show, so that is reported rather than the missing ID.
    if (parameter != Parameter::none && arguments.isEmpty()) {
        if (const std::optional<QString> why = whyUnreachable()) {
            m_err << *why << '\n';
            m_err.flush();
            return notRunning;
        }
        return missingParameter(title, parameter);
    }
    QVariantList callArguments;
    // An action without a parameter is called with an empty argument list, not with an empty
    // string.
    if (!arguments.isEmpty())
        callArguments.append(arguments.first());
    QDBusMessage reply;
    int code = 0;
    if (!call(title, callArguments, actionCallTimeoutMs, &reply, &code))
        return code;
    // The value (when there is one) first, then the dialog, each on its own line.
    for (const QVariant &value : reply.arguments())
        printValue(value);
    m_out.flush();
    return 0;
}

// The value's type decides its form: lists of dictionaries become JSON, truth values the words
// "true" or "false", and the rest plain text on one line.
void ShortcutsClient::printValue(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusArgument>())
        m_out << entitiesAsJson(entitiesOf(value));
    else if (value.metaType() == QMetaType::fromType<bool>())
        m_out << (value.toBool() ? "true" : "false") << '\n';
    else
        m_out << value.toString() << '\n';
}

// On success the reply is filled and `code` is left alone. On failure the message has been written
// and flushed and `code` set, so callers just return it.
bool ShortcutsClient::call(const QString &title, const QVariantList &arguments, int timeoutMs, QDBusMessage *reply,
                           int *code)
{
    // The second check uses the bus interface that the first has found to exist, so they cannot be
    // swapped or run separately.
    std::optional<QString> why = whyUnreachable();
    if (!why)
        why = whyNotAnswering();
    if (why) {
        m_err << *why << '\n';
        m_err.flush();
        *code = notRunning;
        return false;
    }

    // The method's name is derived from the English title; a translated title would name a method
    // the application does not have.
    QDBusMessage message = QDBusMessage::createMethodCall(ShortcutsBusNames::service, ShortcutsBusNames::objectPath,
                                                          ShortcutsBusNames::interface,
                                                          AutomationAction::methodName(title));
    message.setArguments(arguments);
    // Who answers the call; a different owner (or none) afterwards means the
    // application quit while the action ran.
    const QString owner = m_bus.interface()->serviceOwner(ShortcutsBusNames::service).value();
    *reply = m_bus.call(message, QDBus::Block, timeoutMs);
    if (reply->type() == QDBusMessage::ReplyMessage)
        return true;

    const QString errorName = reply->errorName();
    *code = actionFailed;
    // This is the application's own report that the action failed. Its message is meant for the
    // user and is printed unchanged, with the code staying at actionFailed, which was set above as
    // the default for the branches that do not override it.
    if (errorName == ShortcutsBusNames::failedError) {
        m_err << reply->errorMessage() << '\n';
    } else if (errorName == QDBusError::errorString(QDBusError::UnknownMethod)
               || errorName == QDBusError::errorString(QDBusError::InvalidArgs)) {
        m_err << tr("Larkspire has no action titled “%1”.").arg(ActionTitles::inInterfaceLanguage(title)) << '\n';
        *code = usageError;
    } else if (errorName == QDBusError::errorString(QDBusError::ServiceUnknown)
               || errorName == QDBusError::errorString(QDBusError::Disconnected)) {
        m_err << notRunningText() << '\n';
        *code = notRunning;
    } else if (errorName == QDBusError::errorString(QDBusError::NoReply)) {
        // The bus answers "no reply" both when the time ran out and when the
        // application left the bus before it replied.
        const QDBusReply<QString> ownerNow = m_bus.interface()->serviceOwner(ShortcutsBusNames::service);
        // Unique bus names tell the two cases apart. If the owner was ":1.42" and is now ":1.57",
        // or there is none, the application quit or was restarted during the action. If it is
        // still ":1.42", the time ran out. Without a known earlier owner nothing can be compared,
        // and the timeout text is used.
        if (!owner.isEmpty() && (!ownerNow.isValid() || ownerNow.value() != owner)) {
            m_err << tr("Larkspire quit before the action finished; the action may have been done only in part.")
                  << '\n';
            *code = notRunning;
        } else {
            // The code stays at actionFailed here: the application is still there, and the client
            // stopped waiting without cancelling anything.
            m_err << tr("Larkspire did not answer in time; the action may still be running.") << '\n';
        }
    } else {
        m_err << tr("The action could not be run: %1").arg(BusFailureCause::ofCall(errorName)) << '\n';
    }
    m_err.flush();
    return false;
}

} // namespace larkspire
