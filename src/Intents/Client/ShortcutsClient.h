#pragma once

#include <QDBusConnection>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace larkspire {

/// The work of `larkspire-shortcuts`: runs one action of the running
/// application by its title, or lists the App Shortcuts.
class ShortcutsClient {
public:
    /// Exit codes besides 0.
    static constexpr int actionFailed = 1;
    static constexpr int notRunning = 2;
    static constexpr int usageError = 64;

    /// Long enough for the slowest action: an eject tries twice for 60
    /// seconds each, a share mount may take 150 seconds, and each waits for
    /// refreshes around it. The bus default of 25 seconds would report an
    /// action that succeeds as failed.
    static constexpr int actionCallTimeoutMs = 10 * 60 * 1000;

    ShortcutsClient(QDBusConnection bus, QTextStream &out, QTextStream &err);

    /// Runs the command line (without the program name); returns the exit code.
    int run(const QStringList &arguments);

private:
    int listShortcuts();
    int runAction(const QString &title);
    int usage();

    QDBusConnection m_bus;
    QTextStream &m_out;
    QTextStream &m_err;
};

} // namespace larkspire
