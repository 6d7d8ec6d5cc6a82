#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <optional>
#include <QStringList>
#include <QTextStream>

namespace larkspire {

/// The work of `larkspire-shortcuts`: runs one action of the running
/// application by its title (with the identifier of its volume or share when
/// it takes one), lists the volumes or saved shares a shortcut may pick, or
/// lists the App Shortcuts. Values print before the dialog, one per line;
/// entity lists print as JSON, so any name survives.
class ShortcutsClient {
    Q_DECLARE_TR_FUNCTIONS(ShortcutsClient)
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
    /// The option lists wait for one disk-list refresh at most.
    static constexpr int queryCallTimeoutMs = 3 * 60 * 1000;
    /// How long the running application has to show it answers at all before
    /// a call that may wait minutes is made (as long as a second start waits).
    static constexpr int answerCheckTimeoutMs = 3'000;

    /// `bus` absent: no session bus runs here (none is ever started for this).
    /// `busAddress`: the address `bus` was opened at, named when it fails.
    ShortcutsClient(std::optional<QDBusConnection> bus, QTextStream &out, QTextStream &err,
                    const QString &busAddress = {});

    /// Runs the command line (without the program name); returns the exit code.
    int run(const QStringList &arguments);

private:
    enum class Parameter { none, volume, share };
    static Parameter parameterOf(const QString &title);

    int listShortcuts(bool symbols);
    int listEntities(const QString &queryTitle);
    int runAction(const QString &title, const QStringList &arguments);
    /// Says what is wrong with the words after a command, then the usage.
    int usageAfter(const QString &problem);
    int missingParameter(const QString &title, Parameter parameter);
    /// Calls a method; false (and the failure told, `code` set) when it failed.
    bool call(const QString &title, const QVariantList &arguments, int timeoutMs, QDBusMessage *reply, int *code);
    /// Nothing when the running application can be called; else why not, as
    /// the user is told it (no bus, a bus that refused, or not running).
    std::optional<QString> whyUnreachable();
    /// Nothing when the running application answers a short call; else what
    /// the user is told, naming its process.
    std::optional<QString> whyNotAnswering();
    void printValue(const QVariant &value);
    int usage();
    static QString notRunningText();

    QDBusConnection m_bus;
    bool m_hasBus = true;
    QString m_busAddress;
    QTextStream &m_out;
    QTextStream &m_err;
};

} // namespace larkspire
