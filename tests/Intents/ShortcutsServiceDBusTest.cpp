// The automation endpoint on a private session bus and the command-line
// client that calls it.

#include "Platform/Linux/DBusShortcutsService.h"

#include "Intents/IntentCatalog.h"
#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Platform/Linux/ShortcutsBusNames.h"
#include "support/SimulatedMacManagers.h"
#include "support/StoredLanguage.h"
#include "support/TestWaiting.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <unistd.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

// What one run of the client left behind. The defaults describe a run that never got going, so a
// test asserts `finished` before it reads the rest: an empty `err` means a quiet client only if
// the process really ended.
struct ClientRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

/// Runs the built client while this thread keeps serving the bus.
ClientRun runClient(const QStringList &arguments, int boundMs = 120000,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LARKSPIRE_SHORTCUTS_CLIENT_PATH), arguments);
    ClientRun run;
    // A client that cannot be launched yields the defaults, so the caller sees `finished` false
    // and an exit code of -1.
    if (!process.waitForStarted(30000))
        return run;
    // The service under test answers on this same thread. A blocking waitForFinished() here would
    // leave the client's calls unanswered, so the wait spins the event loop until the process ends
    // or the bound passes.
    run.finished = spinUntil([&] { return process.state() == QProcess::NotRunning; }, boundMs);
    // A client over its bound is killed and then waited for, because a QProcess must not be
    // destroyed while its process still runs. Its output is left unread, so `out` and `err` stay
    // empty.
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash QProcess has no valid exit code. Reporting -1 keeps a crash apart from the 0,
    // 1, 2 and 64 that the tests expect.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

/// A connection of its own, so that calls go through the bus like a peer's.
QDBusConnection callerBus()
{
    // The name is the key in Qt's table of connections: the first call opens "caller", and later
    // calls get that same connection back. Qt delivers a call that a connection makes to its own
    // service locally, so using sessionBus() here would bypass the bus.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("caller"));
}

// Only builds the message; the caller sends it. `method` is the member name on the bus, such as
// "MountAllVolumes", not the title "Mount All Volumes". Arguments, where a method takes some, are
// added with setArguments().
QDBusMessage methodCall(const QString &method)
{
    return QDBusMessage::createMethodCall(ShortcutsBusNames::service, ShortcutsBusNames::objectPath,
                                          ShortcutsBusNames::interface, method);
}

/// A direct call from another connection of this process; spins until it is answered.
QDBusMessage call(const QString &method)
{
    // The call is asynchronous because this thread must also produce the answer; a blocking call
    // would wait for itself. The explicit 120000 ms replaces the bus's shorter default.
    QDBusPendingCall pending = callerBus().asyncCall(methodCall(method), 120000);
    spinUntil([&] { return pending.isFinished(); }, 120000);
    // If the spin gave up first, reply() does not block: it returns an invalid message, and the
    // caller's checks of type or error name then fail.
    return pending.reply();
}

/// An action that answers when the test says so.
struct HeldAction {
    // `runs` counts starts, not answers. `waiting` keeps the reply handlers in the order the
    // actions started, so waiting[1] answers the second one. A handler stays in the list after it
    // has been called.
    int runs = 0;
    QList<AutomationAction::ReplyHandler> waiting;
    AutomationAction action(const QString &title)
    {
        // The action keeps a pointer to this object, so the object must outlive the service that
        // holds the action. The tests declare it before the service for that reason.
        return {title, [this](AutomationAction::ReplyHandler reply) {
                    ++runs;
                    waiting.append(std::move(reply));
                }};
    }
};

} // namespace

// No service exists here, so the bus runs but nobody owns the application's name. The exit codes
// these tests rely on are 0 for a done action, 1 for an error the application answered with, 2
// when no answer could be had from it, and 64 for a wrong command line.
TEST(ShortcutsServiceDBusTest, TheClientSaysSoWhenTheApplicationIsNotRunning)
{
    const ClientRun run = runClient({QStringLiteral("Mount All Volumes")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, QStringLiteral("Larkspire is not running. Start it and try again.\n"));
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(ShortcutsServiceDBusTest, TheClientSpeaksTheApplicationsLanguageAndLeavesItsSettingsAlone)
{
    // The stored language first, else the system's; a damaged settings file
    // is the application's to set aside, so the client only reads it.
    const QByteArray damaged = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>AppleLanguages";
    // Each row sets the stored language against LANGUAGE to show which one decides. Stored zh-Hant
    // with "ru" expects Chinese, so the stored one wins; no file with "fr" expects French; a
    // property list cut off in the middle with "uk" expects Ukrainian, so a file that cannot be
    // parsed counts as no choice.
    const struct {
        const char *what;
        QByteArray settings; // empty: no settings file
        const char *language;
        QString expected;
    } cases[] = {
        {"stored French", test::plistWithLanguage("fr"), "", QStringLiteral("Larkspire n’est pas ouvert. Ouvrez-le, puis réessayez.")},
        {"stored over the system's", test::plistWithLanguage("zh-Hant"), "ru", QStringLiteral("Larkspire 未在執行。請啟動它後再試一次。")},
        {"the system's French", {}, "fr", QStringLiteral("Larkspire n’est pas ouvert. Ouvrez-le, puis réessayez.")},
        {"damaged settings, the system's", damaged, "uk", QStringLiteral("Larkspire не запущено. Запустіть його та спробуйте ще раз.")},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        // A new folder for each row keeps one row's settings file from deciding the next row's
        // language.
        QTemporaryDir config;
        const QString settingsPath = config.filePath(QStringLiteral("com.tarnwick.larkspire.plist"));
        if (!row.settings.isEmpty()) {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.settings);
            file.close();
            // Readable by others: the application would make it private; the client does not.
            ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        // The variables go into a copy that only the child receives; the environment of the test
        // process stays as it is for later tests.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(row.language));

        const ClientRun run = runClient({QStringLiteral("Mount All Volumes")}, 120000, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        // Compared as std::string because GoogleTest prints that type as text when the two differ.
        // The row holds the sentence without its line end, so the newline is added here.
        EXPECT_EQ(run.err.toStdString(), (row.expected + u'\n').toStdString());

        // The listing includes hidden files, so a backup, lock or temporary file the client left
        // beside the settings would show. With settings exactly one name is expected, without them
        // none.
        EXPECT_EQ(QDir(config.path()).entryList(QDir::Files | QDir::Hidden), (row.settings.isEmpty() ? QStringList{}
                  : QStringList{QStringLiteral("com.tarnwick.larkspire.plist")}));
        // Equal bytes and the read permission for others together show that the client neither
        // rewrote the file nor tightened its mode. This matters most for the damaged row, where a
        // repair would be tempting.
        if (!row.settings.isEmpty()) {
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), row.settings);
            EXPECT_TRUE(file.permissions() & QFile::ReadOther);
        }
    }
}

TEST(ShortcutsServiceDBusTest, TheClientSaysWhatHappenedWhenTheBusCannotBeReached)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The address names a socket in a fresh, empty folder, so connecting itself fails. That
    // differs from the case where the bus answers but the application is absent, and the client
    // must word the two differently.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus-here")));
    // The second command lacks the volume it needs. With a working bus that ends in exit code 64
    // and a list of choices, but the choices come from the application, so without a bus the
    // connection error has to be reported instead.
    for (const QStringList &arguments : {QStringList{QStringLiteral("Mount All Volumes")},
                                         QStringList{QStringLiteral("Unmount Volume")}}) {
        const ClientRun run = runClient(arguments, 120000, environment);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.startsWith(QLatin1String("Could not connect to the session bus"))) << qPrintable(run.err);
        // Saying that the application is not running would send the user to start it, although the
        // bus is what is missing.
        EXPECT_FALSE(run.err.contains(QLatin1String("not running"))) << qPrintable(run.err);
    }
}

namespace {

/// The client's environment with `language` as the system's and no settings file.
QProcessEnvironment inLanguage(const QTemporaryDir &config, const char *language)
{
    // Only the path is copied into the environment, so the caller must keep `config` alive while
    // the client runs: its destructor deletes the folder. As the folder is empty, no stored
    // language can override LANGUAGE.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    return environment;
}

// One parsed entry. `symbol` stays empty when the client printed no tab after the title.
struct ListedShortcut {
    QString title;
    QString symbol;
    QStringList phrases;
};

/// The entries `list-shortcuts` printed: a title (with its symbol after a tab
/// when asked for), then its phrases indented.
QList<ListedShortcut> listedShortcuts(const QString &out)
{
    // A line that starts with two spaces belongs to the title above it; any other line opens a new
    // entry. So "Unmount All Volumes", a tab and "eject" give a title and a symbol, and the
    // indented lines below fill that entry's phrases.
    QList<ListedShortcut> entries;
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("  "))) {
            // An indented line before the first title has no entry to join and is dropped; calling
            // last() on an empty list is not allowed.
            if (!entries.isEmpty())
                entries.last().phrases.append(line.mid(2));
            continue;
        }
        const QStringList fields = line.split(u'\t');
        // split() gives at least one field, so fields[0] exists. value(1) returns an empty string
        // when there is no tab, which lets the same parser read the list with and without symbols.
        entries.append({fields[0], fields.value(1), {}});
    }
    return entries;
}

} // namespace

TEST(ShortcutsServiceDBusTest, ListShortcutsPrintsTheTenAppShortcutsWithTheirPhrases)
{
    QTemporaryDir config;
    const ClientRun run = runClient({QStringLiteral("list-shortcuts"), QStringLiteral("--symbols")}, 120000,
                                    inLanguage(config, "en"));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    const QList<ListedShortcut> entries = listedShortcuts(run.out);
    // The order counts too, since the entries are compared by index. Several actions share a
    // symbol, so a symbol alone does not identify an entry.
    const QList<std::pair<QString, QString>> expected{
        {"Mount All Volumes", "externaldrive.badge.plus"}, {"Unmount All Volumes", "eject"},
        {"Eject All External Disks", "eject.circle"},      {"Mount Network Share", "network"},
        {"Unmount Network Share", "network.slash"},         {"Mount All Network Shares", "network"},
        {"Unmount All Network Shares", "network.slash"},    {"Mount Volume", "externaldrive.badge.plus"},
        {"Unmount Volume", "eject"},                        {"Eject Volume", "eject.fill"}};
    // Fatal on a mismatch, because the loop below indexes both lists with the same `i`.
    ASSERT_EQ(entries.size(), expected.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].title.toStdString());
        EXPECT_EQ(entries[i].title, expected[i].first);
        EXPECT_EQ(entries[i].symbol, expected[i].second);
        // The first three entries, at indices 0 to 2, have two phrases each; the other seven have
        // one.
        EXPECT_EQ(entries[i].phrases.size(), i < 3 ? 2 : 1);
        for (const QString &phrase : entries[i].phrases)
            EXPECT_TRUE(phrase.endsWith(QStringLiteral(" with Larkspire"))) << qPrintable(phrase);
    }
    EXPECT_EQ(entries[0].phrases,
              (QStringList{QStringLiteral("Mount all volumes with Larkspire"), QStringLiteral("Mount all drives with Larkspire")}));
    EXPECT_EQ(entries[9].phrases, QStringList{QStringLiteral("Eject a volume with Larkspire")});
}

// The list a user reads speaks the interface language, and the system's names
// of the symbols appear only when asked for.
TEST(ShortcutsServiceDBusTest, ListShortcutsSpeaksTheInterfaceLanguageAndNamesSymbolsOnlyWhenAsked)
{
    QTemporaryDir config;
    for (const char *language : {"en", "fr"}) {
        SCOPED_TRACE(language);
        const ClientRun run = runClient({QStringLiteral("list-shortcuts")}, 120000, inLanguage(config, language));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
        // The tab is what separates a title from its symbol, so its absence shows that no symbol
        // was printed for any entry.
        EXPECT_FALSE(run.out.contains(u'\t')) << qPrintable(run.out);
        EXPECT_FALSE(run.out.contains(QLatin1String("externaldrive"))) << qPrintable(run.out);
        EXPECT_EQ(listedShortcuts(run.out).size(), 10);
    }
    const QList<ListedShortcut> french =
        listedShortcuts(runClient({QStringLiteral("list-shortcuts")}, 120000, inLanguage(config, "fr")).out);
    ASSERT_EQ(french.size(), 10);
    EXPECT_EQ(french[0].title, QStringLiteral("Monter tous les volumes"));
    EXPECT_EQ(french[0].phrases, (QStringList{QStringLiteral("Monter tous les volumes avec Larkspire"),
                                              QStringLiteral("Monter tous les lecteurs avec Larkspire")}));
    EXPECT_EQ(french[9].title, QStringLiteral("Éjecter un volume"));
    // A phrase left untranslated would still contain the English " with ", so this catches a gap
    // in the entries that are not compared word for word.
    for (const ListedShortcut &entry : french) {
        for (const QString &phrase : entry.phrases)
            EXPECT_FALSE(phrase.contains(QLatin1String(" with "))) << qPrintable(phrase);
    }

    // The option belongs to the list alone.
    const ClientRun misplaced = runClient({QStringLiteral("Mount All Volumes"), QStringLiteral("--symbols")}, 120000,
                                          inLanguage(config, "fr"));
    // Code 64 marks a wrong command line. The message is expected in French, with no-break spaces
    // inside the quotation marks, so usage errors follow the interface language as well.
    EXPECT_EQ(misplaced.exitCode, 64);
    EXPECT_TRUE(misplaced.err.startsWith(QStringLiteral("L’option «\u00a0--symbols\u00a0» ne s’emploie qu’avec")))
        << qPrintable(misplaced.err);
}

// A title as the user reads it in the interface language runs the same action
// as its English title, in any letter case.
TEST(ShortcutsServiceDBusTest, TheClientTakesAnActionsTitleInTheInterfaceLanguageBesideTheEnglishOne)
{
    int runs = 0;
    // This action replies from inside its own call, so the client gets its answer without further
    // help from the test. `runs` is captured by reference and is declared first so that it
    // outlives the service.
    DBusShortcutsService service({AutomationAction{QStringLiteral("Mount All Volumes"),
                                                   [&runs](AutomationAction::ReplyHandler reply) {
                                                       ++runs;
                                                       reply({true, QStringLiteral("Volumes mounted.")});
                                                   }}});
    QString error;
    ASSERT_TRUE(service.start(&error)) << qPrintable(error);
    QTemporaryDir config;
    for (const QString &title : {QStringLiteral("Monter tous les volumes"), QStringLiteral("monter TOUS les volumes"),
                                 QStringLiteral("Mount All Volumes")}) {
        SCOPED_TRACE(title.toStdString());
        const ClientRun run = runClient({title}, 120000, inLanguage(config, "fr"));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
        EXPECT_EQ(run.out, QStringLiteral("Volumes mounted.\n"));
    }
    // One run for each of the three spellings shows that they all reached this single action.
    EXPECT_EQ(runs, 3);

    // The French usage lists the titles a French user types.
    const ClientRun usage = runClient({QStringLiteral("--help")}, 120000, inLanguage(config, "fr"));
    // The line breaks on both sides make this match a whole line of the usage, not a title inside
    // a longer one. An action that takes a parameter has "ID" after its title, as the next check
    // shows.
    EXPECT_TRUE(usage.err.contains(QStringLiteral("\n  Monter tous les volumes\n"))) << qPrintable(usage.err);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("\n  Éjecter un volume ID\n"))) << qPrintable(usage.err);
}

TEST(ShortcutsServiceDBusTest, ACallerOfAnotherUserIsRefusedBeforeAnythingRuns)
{
    // The service takes a function that looks up a caller's user id and hands it to `answer`. This
    // one reports our own id plus one, so with a user id of 1000 each caller seems to be 1001,
    // although the calls really come from the same user.
    HeldAction held;
    DBusShortcutsService service({held.action(QStringLiteral("Mount All Volumes"))}, QDBusConnection::sessionBus(),
                                 [](const QString &, std::function<void(std::optional<uint>)> answer) {
                                     answer(uint(::getuid()) + 1);
                                 });
    QString error;
    ASSERT_TRUE(service.start(&error)) << qPrintable(error);

    const QDBusMessage reply = call(QStringLiteral("MountAllVolumes"));
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    EXPECT_EQ(held.runs, 0);

    // The client turns the refusal into exit code 1, as for other error replies, and not 2: the
    // application was reached and did answer.
    const ClientRun run = runClient({QStringLiteral("Mount All Volumes")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(held.runs, 0);
}

TEST(ShortcutsServiceDBusTest, RepliesAreSentWhenEachActionEndsAndFailuresCarryTheirText)
{
    HeldAction held;
    DBusShortcutsService service({held.action(QStringLiteral("Eject All External Disks"))});
    QString error;
    ASSERT_TRUE(service.start(&error)) << qPrintable(error);

    // Two overlapping calls from our own user; the one that started last ends first. Which call
    // started last depends on when each caller check came back, so the test follows the replies.
    const QDBusMessage message = methodCall(QStringLiteral("EjectAllExternalDisks"));
    QDBusPendingCall first = callerBus().asyncCall(message, 60000);
    QDBusPendingCall second = callerBus().asyncCall(message, 60000);
    // Both actions must have started before either is answered; otherwise the calls would not
    // overlap and the checks below would prove nothing about the order of replies.
    ASSERT_TRUE(spinUntil([&] { return held.waiting.size() == 2; }, 30000));
    EXPECT_FALSE(first.isFinished());
    EXPECT_FALSE(second.isFinished());
    held.waiting[1]({false, QStringLiteral("Could not eject: USB\n“USB” is in use.")});
    ASSERT_TRUE(spinUntil([&] { return first.isFinished() || second.isFinished(); }, 30000));
    // The references give the two calls their roles by what happened, so the checks below hold
    // whichever call was started last.
    QDBusPendingCall &ended = first.isFinished() ? first : second;
    QDBusPendingCall &running = first.isFinished() ? second : first;
    // Answering one run must not complete the other, though both called the same method from the
    // same connection.
    EXPECT_FALSE(running.isFinished());
    EXPECT_EQ(ended.reply().errorName(), ShortcutsBusNames::failedError);
    // The text must cross the bus whole, with its line break and its curly quotation marks.
    EXPECT_EQ(ended.reply().errorMessage(), QStringLiteral("Could not eject: USB\n“USB” is in use."));
    held.waiting[0]({true, QStringLiteral("Disks ejected.")});
    ASSERT_TRUE(spinUntil([&] { return running.isFinished(); }, 30000));
    EXPECT_EQ(running.reply().arguments().value(0).toString(), QStringLiteral("Disks ejected."));

    // An action that is not offered is not run.
    EXPECT_EQ(call(QStringLiteral("FormatAllDisks")).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
    EXPECT_EQ(held.runs, 2);
}

// The client's error output holds what it says and nothing else: no warning
// of Qt's after an error reply, however the exit meets the bus's own thread.
// Runs the client many times, a few at once, as scripts call it in a loop.
TEST(ShortcutsServiceDBusTest, ErrorRepliesLeaveNothingButTheirTextOnTheErrorOutput)
{
    const QString failure = QStringLiteral("Could not mount: USB");
    // Builds an action that fails at once with the shared text. The inner function refers to
    // `failure`, which is declared before the service and therefore outlives it.
    const auto failing = [&failure](const QString &title) {
        return AutomationAction{title, [&failure](AutomationAction::ReplyHandler reply) { reply({false, failure}); }};
    };
    DBusShortcutsService service({failing(QStringLiteral("Mount All Volumes")),
                                  failing(QStringLiteral("Mount All Network Shares"))});
    QString error;
    ASSERT_TRUE(service.start(&error)) << qPrintable(error);

    constexpr int runs = 300;
    constexpr int atOnce = 4;
    int started = 0;
    int ended = 0;
    QStringList unexpected;
    // A QProcess can be neither copied nor moved, so the vector holds pointers, which it can shift
    // when finished entries are erased.
    std::vector<std::unique_ptr<QProcess>> running;
    const auto startOne = [&] {
        auto process = std::make_unique<QProcess>();
        // The parity of `started` picks the title: runs 0 and 2 ask for the network shares, runs 1
        // and 3 for the volumes. Clients that overlap therefore use both actions.
        process->start(QStringLiteral(LARKSPIRE_SHORTCUTS_CLIENT_PATH),
                       {started % 2 ? QStringLiteral("Mount All Volumes") : QStringLiteral("Mount All Network Shares")});
        ++started;
        running.push_back(std::move(process));
    };
    // Each round fills up to four processes, waits until at least one has ended, then collects
    // those that have. No new client starts once 300 have been started, and the loop ends when the
    // last of them is collected.
    while (ended < runs) {
        while (started < runs && int(running.size()) < atOnce)
            startOne();
        ASSERT_TRUE(spinUntil(
            [&] {
                return std::any_of(running.begin(), running.end(),
                                   [](const auto &p) { return p->state() == QProcess::NotRunning; });
            },
            60000));
        // erase() returns the entry after the removed one, so the iterator is advanced by hand
        // only for a process that is still running.
        for (auto it = running.begin(); it != running.end();) {
            QProcess &process = **it;
            if (process.state() != QProcess::NotRunning) {
                ++it;
                continue;
            }
            ++ended;
            const QString err = QString::fromUtf8(process.readAllStandardError());
            // The output must equal the failure text plus one newline exactly, so one extra
            // warning line is enough to record the run. Mismatches are gathered rather than
            // asserted one by one, and the final message can say how many of the runs went wrong.
            if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 1 || err != failure + u'\n')
                unexpected.append(QStringLiteral("exit %1: %2").arg(QString::number(process.exitCode()), err));
            it = running.erase(it);
        }
    }
    EXPECT_TRUE(unexpected.isEmpty()) << unexpected.size() << " of " << runs << " runs, first:\n"
                                      << qPrintable(unexpected.value(0));
}

TEST(ShortcutsServiceDBusTest, TheClientSaysSoWhenTheApplicationQuitsWhileTheActionRuns)
{
    HeldAction held;
    // A connection of its own, which the "quit" closes.
    auto service = std::make_unique<DBusShortcutsService>(
        QList<AutomationAction>{held.action(QStringLiteral("Mount All Volumes"))},
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("quitting")));
    QString error;
    ASSERT_TRUE(service->start(&error)) << qPrintable(error);

    QProcess process;
    process.start(QStringLiteral(LARKSPIRE_SHORTCUTS_CLIENT_PATH), {QStringLiteral("Mount All Volumes")});
    ASSERT_TRUE(process.waitForStarted(30000));
    // The action must have started before the "quit". If the service left earlier, the client
    // would find no application at all, which is a different case with a different message.
    ASSERT_TRUE(spinUntil([&] { return held.runs == 1; }, 60000));
    // The application quits before it answers: its connection leaves the bus.
    held.waiting.clear();
    // The order matters: Qt closes a named connection only when the last object that refers to it
    // is gone. The handlers and the service go first, so that disconnectFromBus() really takes the
    // name off the bus and the client can notice.
    service.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("quitting"));
    ASSERT_TRUE(spinUntil([&] { return process.state() == QProcess::NotRunning; }, 60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 2) << qPrintable(err);
    // The first line is the client's own; the bus library may add a warning of its own below.
    EXPECT_EQ(err.section(u'\n', 0, 0).toStdString(),
              "Larkspire quit before the action finished; the action may have been done only in part.")
        << qPrintable(err);
}

TEST(ShortcutsServiceDBusTest, TheClientNamesTheProcessThatDoesNotAnswerInsteadOfWaitingForIt)
{
    HeldAction held;
    DBusShortcutsService service(QList<AutomationAction>{held.action(QStringLiteral("Mount All Volumes"))});
    QString error;
    ASSERT_TRUE(service.start(&error)) << qPrintable(error);

    // This thread serves nothing while the client runs, as a stopped or hung
    // application would not: the client must not wait minutes for it.
    QProcess process;
    process.start(QStringLiteral(LARKSPIRE_SHORTCUTS_CLIENT_PATH), {QStringLiteral("Mount All Volumes")});
    ASSERT_TRUE(process.waitForStarted(30000));
    // Blocks on purpose, unlike runClient(): the service's name stays on the bus while this thread
    // handles no call. The 30 seconds leave ample room for the 3 seconds after which the client
    // should give up.
    const bool ended = process.waitForFinished(30000);
    if (!ended) {
        process.kill();
        process.waitForFinished();
    }
    ASSERT_TRUE(ended);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 2) << qPrintable(err);
    const QString first = err.section(u'\n', 0, 0);
    EXPECT_TRUE(first.startsWith(QLatin1String("Larkspire is running but did not answer within 3 seconds")))
        << qPrintable(err);
    // The service lives in this test process, so the process the client names must be this one.
    EXPECT_TRUE(first.endsWith(QStringLiteral("end process %1, then start Larkspire again.").arg(::getpid())))
        << qPrintable(err);
    // The action itself was never asked for.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // A call sent while this thread was blocked would still be queued for it. The events are
    // handled before the count is read, as otherwise it would be 0 whether or not the client had
    // asked for the action.
    EXPECT_EQ(held.runs, 0);
}

// Runs the real catalogue of actions against a simulated Mac and offers them on the bus to the
// built client. Tests change the machine through diskutil() and fault(), run the client, and then
// check its output and that `alerts` is still 0.
class ShortcutsClientOnSimulatedMacDBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(managers.isValid()) << qPrintable(managers.error());
        ASSERT_TRUE(managers.waitForDisks());
        // Counts only changes that set an error, not those that clear one. A failure of an action
        // called over the bus belongs in the reply to the caller, so the tests expect no alert in
        // the application itself.
        QObject::connect(&managers.driveManager(), &DriveManager::userActionErrorChanged, [this] {
            alerts += managers.driveManager().userActionError() ? 1 : 0;
        });
        QString error;
        ASSERT_TRUE(service.start(&error)) << qPrintable(error);
    }

    // Changes the simulated machine directly, past the managers, as a command typed in a terminal
    // would.
    bool diskutil(const QStringList &arguments)
    {
        return managers.mac().run(QStringLiteral("/usr/sbin/diskutil"), arguments).succeeded();
    }
    bool fault(const QStringList &arguments)
    {
        return managers.mac().control(QStringLiteral("fault"), arguments).succeeded();
    }

    // Declared before the service, so the managers are built first and destroyed last, and they
    // exist for as long as the service can run an action.
    SimulatedMacManagers managers;
    DBusShortcutsService service{IntentCatalog::automationActions()};
    int alerts = 0;
};

TEST_F(ShortcutsClientOnSimulatedMacDBusTest, MountAllVolumesAnswersWithTheSentenceAndNamesFailuresAsTheyAre)
{
    ASSERT_TRUE(diskutil({QStringLiteral("unmount"), QStringLiteral("disk2s3")}));
    ClientRun run = runClient({QStringLiteral("Mount All Volumes")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out, QStringLiteral("Volumes mounted.\n"));

    // The new name contains "%2", which QString::arg() treats as a place marker. If names were
    // filled in by chained arg() calls, a later one would replace that part; the expected "50%2,
    // Data" shows that the name comes through as it is.
    ASSERT_TRUE(diskutil({QStringLiteral("rename"), QStringLiteral("disk2s3"), QStringLiteral("50%2")}));
    for (const QString &device : {QStringLiteral("disk2s3"), QStringLiteral("disk3s1")}) {
        ASSERT_TRUE(diskutil({QStringLiteral("unmount"), device}));
        // Both mounts fail with a text of the tool's own. The client is expected to report the
        // volumes by name instead, joined in one sentence.
        ASSERT_TRUE(fault({QStringLiteral("diskutil"), QStringLiteral("mount"), QStringLiteral("--target"), device,
                           QStringLiteral("--fail"), QStringLiteral("Volume on %1 failed to mount").arg(device),
                           QStringLiteral("--times"), QStringLiteral("0")}));
    }
    run = runClient({QStringLiteral("Mount All Volumes")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    // The failure is the first line; the bus library may add notices of its own under a heavy load.
    EXPECT_EQ(run.err.section(u'\n', 0, 0), QStringLiteral("Could not mount: 50%2, Data")) << qPrintable(run.err);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(alerts, 0);
}

TEST_F(ShortcutsClientOnSimulatedMacDBusTest, AnEjectSlowerThanTheBusDefaultTimeOutStillSucceeds)
{
    // The bus's default time-out is 25 seconds.
    ASSERT_TRUE(fault({QStringLiteral("diskutil"), QStringLiteral("eject"), QStringLiteral("--delay"),
                       QStringLiteral("27000"), QStringLiteral("--times"), QStringLiteral("0")}));
    // The bound is raised from the usual 120 seconds to 180, since the delay of 27 seconds is part
    // of this run. Success needs the client to set a longer time-out on its own call too.
    const ClientRun run = runClient({QStringLiteral("Eject All External Disks")}, 180000);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out, QStringLiteral("Disks ejected.\n"));
    EXPECT_EQ(alerts, 0);
}

namespace {

/// The entities a client printed as JSON; empty when the text is no JSON array.
QJsonArray parsedEntities(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // array() is also empty when the text is valid JSON but its top level is an object, so callers
    // get an empty list in that case as well.
    return error.error == QJsonParseError::NoError ? document.array() : QJsonArray();
}

// Returns the first match when titles repeat, and an empty string when there is none, so a test
// can check for absence with isEmpty().
QString identifierTitled(const QJsonArray &entities, const QString &title)
{
    for (const QJsonValue &entity : entities) {
        if (entity.toObject().value(QStringLiteral("title")).toString() == title)
            return entity.toObject().value(QStringLiteral("id")).toString();
    }
    return {};
}

} // namespace

TEST_F(ShortcutsClientOnSimulatedMacDBusTest, ListVolumesPrintsJSONThatAnyNameSurvives)
{
    // A quotation mark, a line break and a tab each have to be escaped inside a JSON string;
    // printed raw, they would make the parse fail.
    const QString odd = QStringLiteral("a\"b\n\tc");
    ASSERT_TRUE(diskutil({QStringLiteral("rename"), QStringLiteral("disk2s3"), odd}));
    const ClientRun run = runClient({QStringLiteral("list-volumes")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QJsonArray entities = parsedEntities(run.out);
    const QString id = identifierTitled(entities, odd);
    EXPECT_TRUE(id.startsWith(QStringLiteral("volume-uuid:"))) << qPrintable(run.out);
    // The identifier ends with a colon and the volume's name, so the odd characters must survive
    // in the "id" field as well as in the title.
    EXPECT_TRUE(id.endsWith(u':' + odd));
    // The internal disk's volumes are never offered.
    EXPECT_TRUE(identifierTitled(entities, QStringLiteral("Macintosh HD - Data")).isEmpty());

    // Resolving over the bus keeps the identifier and reads the current state.
    QDBusMessage message = methodCall(QStringLiteral("ResolveVolumes"));
    message.setArguments({QStringList{id, QStringLiteral("Gone")}});
    QDBusPendingCall pending = callerBus().asyncCall(message, 60000);
    ASSERT_TRUE(spinUntil([&] { return pending.isFinished(); }, 60000));
    // "aa{sv}" is an array of maps from strings to variants, one map per entity. The reply keeps
    // that shape even though one of the two requested names, "Gone", was made up.
    EXPECT_EQ(pending.reply().signature(), QStringLiteral("aa{sv}"));
}

TEST_F(ShortcutsClientOnSimulatedMacDBusTest, VolumeActionsTakeTheIdentifierAndPrintValueThenDialog)
{
    // The identifier is read while the volume is mounted and used after it has been unmounted, so
    // it has to find the volume in both states.
    const QString photos = identifierTitled(parsedEntities(runClient({QStringLiteral("list-volumes")}).out),
                                            QStringLiteral("Photos"));
    ASSERT_FALSE(photos.isEmpty());
    ASSERT_TRUE(diskutil({QStringLiteral("unmount"), QStringLiteral("disk2s3")}));
    ClientRun run = runClient({QStringLiteral("Mount Volume"), photos});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out, QStringLiteral("/Volumes/Photos\n“Photos” mounted.\n"));

    // A missing parameter lists the options and fails, as Shortcuts would ask.
    run = runClient({QStringLiteral("Unmount Volume")});
    // The choices go to the error output and standard output stays empty, so a script that reads
    // the result does not take the list for a value.
    EXPECT_EQ(run.exitCode, 64);
    EXPECT_TRUE(run.err.contains(photos)) << qPrintable(run.err);
    EXPECT_TRUE(run.out.isEmpty());

    // An identifier beginning with "-" is taken after "--" only.
    ASSERT_TRUE(diskutil({QStringLiteral("rename"), QStringLiteral("disk2s3"), QStringLiteral("-x")}));
    // Without "--" the name is read as an option, hence 64. The same command with "--" succeeds,
    // which also shows that a plain name is accepted in place of the full identifier.
    run = runClient({QStringLiteral("Is Volume Mounted"), QStringLiteral("-x")});
    EXPECT_EQ(run.exitCode, 64);
    run = runClient({QStringLiteral("Is Volume Mounted"), QStringLiteral("--"), QStringLiteral("-x")});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(run.out, QStringLiteral("true\n"));
    run = runClient({QStringLiteral("Unmount Volume"), QStringLiteral("--"), QStringLiteral("-x")});
    // Unmounting has a sentence but no value, so one line is printed, while the question above
    // prints only its value. Mounting printed both, the path first.
    EXPECT_EQ(run.out, QStringLiteral("“-x” unmounted.\n"));
    run = runClient({QStringLiteral("Is Volume Mounted"), QStringLiteral("--"), QStringLiteral("-x")});
    EXPECT_EQ(run.out, QStringLiteral("false\n"));

    run = runClient({QStringLiteral("Eject Volume"), QStringLiteral("Nowhere")});
    // The command line is well formed and the application answered, so an unknown name gives 1 and
    // not 64.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.section(u'\n', 0, 0), QStringLiteral("No volume named “Nowhere”."));
    EXPECT_EQ(alerts, 0);
}

TEST_F(ShortcutsClientOnSimulatedMacDBusTest, ShareListsAndAnUnknownShare)
{
    NetworkShare share;
    share.id = QUuid::createUuid();
    share.name = QStringLiteral("Media");
    share.server = QStringLiteral("nas.local");
    share.sharePath = QStringLiteral("Media");
    // The share is only saved, not mounted, which is why it is listed below with "isMounted"
    // false.
    managers.persistence().addNetworkShare(share);

    ClientRun run = runClient({QStringLiteral("list-shares")});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    EXPECT_EQ(identifierTitled(parsedEntities(run.out), QStringLiteral("Media")), share.id.toString(QUuid::WithoutBraces));

    run = runClient({QStringLiteral("Get Network Shares")});
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QJsonArray shares = parsedEntities(run.out);
    ASSERT_EQ(shares.size(), 1) << qPrintable(run.out);
    EXPECT_FALSE(shares[0].toObject().value(QStringLiteral("isMounted")).toBool());

    // A malformed or unknown identifier names no saved share.
    for (const QString &id : {QStringLiteral("not-a-uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces)}) {
        // An identifier that cannot be parsed and a valid one that nobody saved get the same
        // sentence, and both count as a failed action with exit code 1, not as wrong usage.
        run = runClient({QStringLiteral("Mount Network Share"), id});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.section(u'\n', 0, 0), QStringLiteral("That network share is no longer saved in Larkspire."));
    }
}
