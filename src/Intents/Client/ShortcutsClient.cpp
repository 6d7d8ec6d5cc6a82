#include "Intents/Client/ShortcutsClient.h"

#include "Intents/LarkspireShortcuts.h"
#include "Platform/AutomationAction.h"
#include "Platform/Linux/ShortcutsBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>

namespace larkspire {
namespace {
const QString kListCommand = QStringLiteral("list-shortcuts");
const QString kNotRunning = QStringLiteral("Larkspire is not running. Start it and try again.");
} // namespace

ShortcutsClient::ShortcutsClient(QDBusConnection bus, QTextStream &out, QTextStream &err)
    : m_bus(std::move(bus)), m_out(out), m_err(err)
{
}

int ShortcutsClient::run(const QStringList &arguments)
{
    if (arguments.size() != 1 || arguments.first().isEmpty())
        return usage();
    const QString &command = arguments.first();
    if (command == QStringLiteral("--help") || command == QStringLiteral("-h")) {
        usage();
        return 0;
    }
    if (command == kListCommand)
        return listShortcuts();
    return runAction(command);
}

int ShortcutsClient::usage()
{
    m_err << "usage: larkspire-shortcuts \"ACTION TITLE\"   run an action of the running Larkspire\n"
             "       larkspire-shortcuts list-shortcuts   list the ready-made App Shortcuts\n"
             "actions: Mount All Volumes, Unmount All Volumes, Eject All External Disks,\n"
             "         Mount All Network Shares, Unmount All Network Shares\n";
    m_err.flush();
    return usageError;
}

int ShortcutsClient::listShortcuts()
{
    const QString name = LarkspireShortcuts::applicationName();
    for (const AppShortcut &shortcut : LarkspireShortcuts::appShortcuts()) {
        m_out << shortcut.shortTitle << '\t' << shortcut.systemImageName << '\n';
        for (const AppShortcutPhrase &phrase : shortcut.phrases)
            m_out << "  " << phrase.spoken(name) << '\n';
    }
    m_out.flush();
    return 0;
}

int ShortcutsClient::runAction(const QString &title)
{
    QDBusConnectionInterface *daemon = m_bus.isConnected() ? m_bus.interface() : nullptr;
    if (!daemon || !daemon->isServiceRegistered(ShortcutsBusNames::service).value()) {
        m_err << kNotRunning << '\n';
        m_err.flush();
        return notRunning;
    }

    QDBusMessage call = QDBusMessage::createMethodCall(ShortcutsBusNames::service, ShortcutsBusNames::objectPath,
                                                       ShortcutsBusNames::interface,
                                                       AutomationAction::methodName(title));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, actionCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        m_out << (reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString()) << '\n';
        m_out.flush();
        return 0;
    }

    const QString errorName = reply.errorName();
    int code = actionFailed;
    if (errorName == ShortcutsBusNames::failedError) {
        m_err << reply.errorMessage() << '\n';
    } else if (errorName == QDBusError::errorString(QDBusError::UnknownMethod)) {
        m_err << QStringLiteral("Larkspire has no action titled “%1”.").arg(title) << '\n';
        code = usageError;
    } else if (errorName == QDBusError::errorString(QDBusError::ServiceUnknown)
               || errorName == QDBusError::errorString(QDBusError::Disconnected)) {
        m_err << kNotRunning << '\n';
        code = notRunning;
    } else if (errorName == QDBusError::errorString(QDBusError::NoReply)) {
        m_err << QStringLiteral("Larkspire did not answer in time; the action may still be running.") << '\n';
    } else {
        m_err << QStringLiteral("The action could not be run: %1").arg(reply.errorMessage()) << '\n';
    }
    m_err.flush();
    return code;
}

} // namespace larkspire
