// What the command-line client says, in the interface language only: the
// shapes of a command line it refuses, and the failures of the bus and of the
// running application, with the bus library's English left out.

#include "Platform/Linux/DBusShortcutsService.h"

#include "Intents/IntentCatalog.h"
#include "support/TestWaiting.h"

#include <QDBusConnection>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace larkspire;
using namespace larkspire::test;

namespace {

struct ClientOutcome {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

/// The client in `language` (the system's, with no settings file), or with
/// `busAddress` as its session bus when one is given; this thread keeps
/// serving the bus while it runs unless `serve` is false.
ClientOutcome runClientIn(const QStringList &arguments, const char *language, const QString &busAddress = {},
                    bool serve = true)
{
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(language));
    if (!busAddress.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(LARKSPIRE_SHORTCUTS_CLIENT_PATH), arguments);
    ClientOutcome run;
    if (!process.waitForStarted(30000))
        return run;
    run.finished = serve ? spinUntil([&] { return process.state() == QProcess::NotRunning; }, 120000)
                         : process.waitForFinished(60000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString firstLine(const QString &text)
{
    return text.section(u'\n', 0, 0);
}

/// The English prose the bus library (and Qt over it) writes into its errors:
/// none of it may reach a user of another language.
const QRegularExpression &busLibraryEnglish()
{
    static const QRegularExpression english(
        QStringLiteral("Failed to connect|No such file|Did not receive a reply|Possible causes|Connection refused|"
                       "character not found|Only the user|not provided by any|was not provided|Rejected"),
        QRegularExpression::CaseInsensitiveOption);
    return english;
}

const QString kFrenchUsage = QStringLiteral("utilisation\u00a0: larkspire-shortcuts");

} // namespace

// Every shape of a command line, in French, without Larkspire on the bus: what
// the client decides alone (a refusal, with the cause first and the usage
// after it) and what it passes on (answered here by "not running").
TEST(ShortcutsClientMessages, EachShapeOfACommandLineGetsItsOwnAnswer)
{
    const QString notRunning = QStringLiteral("Larkspire n’est pas ouvert. Ouvrez-le, puis réessayez.");
    const QString noSuchAction = QStringLiteral("Larkspire n’a aucune action intitulée «\u00a0Faire un truc\u00a0».");
    const struct {
        const char *what;
        QStringList arguments;
        int exitCode;
        QString firstLine; // the usage's own start, or empty: nothing on the error output
        bool usageFollows;
    } cases[] = {
        {"nothing", {}, 64, kFrenchUsage, true},
        {"an empty title", {QString()}, 64, kFrenchUsage, true},
        {"only the end of the options", {QStringLiteral("--")}, 64, kFrenchUsage, true},
        {"help", {QStringLiteral("--help")}, 0, kFrenchUsage, true},
        {"an unknown option", {QStringLiteral("--bogus")}, 64,
         QStringLiteral("Option inconnue «\u00a0--bogus\u00a0». Placez un identifiant qui commence par «\u00a0-\u00a0» "
                        "après «\u00a0--\u00a0»."),
         true},
        {"an unknown title", {QStringLiteral("Faire un truc")}, 64, noSuchAction, true},
        {"an unknown title with an id", {QStringLiteral("Faire un truc"), QStringLiteral("disk2s1")}, 64, noSuchAction,
         true},
        {"an unknown title with an id after the options",
         {QStringLiteral("Faire un truc"), QStringLiteral("--"), QStringLiteral("-disk2s1")}, 64, noSuchAction, true},
        {"an unknown title with two ids", {QStringLiteral("Faire un truc"), QStringLiteral("a"), QStringLiteral("b")},
         64, noSuchAction, true},
        {"an action without a parameter, given an id",
         {QStringLiteral("Monter tous les volumes"), QStringLiteral("disk2s1")}, 64,
         QStringLiteral("«\u00a0Monter tous les volumes\u00a0» ne prend pas d’identifiant."), true},
        {"the same in English", {QStringLiteral("Mount All Volumes"), QStringLiteral("disk2s1")}, 64,
         QStringLiteral("«\u00a0Monter tous les volumes\u00a0» ne prend pas d’identifiant."), true},
        {"a volume action given two ids", {QStringLiteral("Éjecter un volume"), QStringLiteral("a"), QStringLiteral("b")},
         64, QStringLiteral("«\u00a0Éjecter un volume\u00a0» ne prend qu’un seul identifiant."), true},
        {"a list given an id", {QStringLiteral("list-volumes"), QStringLiteral("disk2s1")}, 64,
         QStringLiteral("«\u00a0list-volumes\u00a0» ne prend pas d’identifiant."), true},
        {"the symbols option on an action", {QStringLiteral("Monter tous les volumes"), QStringLiteral("--symbols")}, 64,
         QStringLiteral("L’option «\u00a0--symbols\u00a0» ne s’emploie qu’avec «\u00a0list-shortcuts\u00a0»."), true},
        {"the shortcuts, listed", {QStringLiteral("list-shortcuts")}, 0, QString(), false},
        {"an action without a parameter", {QStringLiteral("monter tous les VOLUMES")}, 2, notRunning, false},
        {"a volume action with its id", {QStringLiteral("Éjecter un volume"), QStringLiteral("disk2s1")}, 2, notRunning,
         false},
        {"a volume action with an id after the options",
         {QStringLiteral("Éjecter un volume"), QStringLiteral("--"), QStringLiteral("-x")}, 2, notRunning, false},
        {"a volume action without its id", {QStringLiteral("Éjecter un volume")}, 2, notRunning, false},
        {"a list", {QStringLiteral("list-shares")}, 2, notRunning, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        const ClientOutcome run = runClientIn(row.arguments, "fr");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, row.exitCode) << qPrintable(run.err);
        if (row.firstLine.startsWith(kFrenchUsage)) {
            EXPECT_TRUE(run.err.startsWith(kFrenchUsage)) << qPrintable(run.err);
        } else if (row.firstLine.isEmpty()) {
            EXPECT_TRUE(run.err.isEmpty()) << qPrintable(run.err);
        } else {
            EXPECT_EQ(firstLine(run.err).toStdString(), row.firstLine.toStdString());
        }
        const bool usageShown = run.err.contains(kFrenchUsage);
        EXPECT_EQ(usageShown, row.usageFollows) << qPrintable(run.err);
        if (row.usageFollows && !row.firstLine.startsWith(kFrenchUsage)) {
            EXPECT_TRUE(run.err.section(u'\n', 1).startsWith(kFrenchUsage)) << qPrintable(run.err);
        }
        if (!row.usageFollows && row.exitCode != 0) {
            EXPECT_EQ(run.err, row.firstLine + u'\n');
        }
        if (row.exitCode != 0) {
            EXPECT_TRUE(run.out.isEmpty()) << qPrintable(run.out);
        }
    }
}

// The client decides alone that a title is none of the application's: its
// titles are the application's own actions, the queries aside, and those that
// take an id are listed with one.
TEST(ShortcutsClientMessages, TheUsageListsExactlyTheActionsTheApplicationOffers)
{
    const QStringList queries{IntentCatalog::volumeOptions, IntentCatalog::resolveVolumes, IntentCatalog::shareOptions,
                              IntentCatalog::resolveShares};
    QStringList expected;
    for (const AutomationAction &action : IntentCatalog::automationActions()) {
        if (!queries.contains(action.title))
            expected.append(action.title + (action.argumentSignature.isEmpty() ? QString() : QStringLiteral(" ID")));
    }
    ASSERT_EQ(expected.size(), 13);
    const ClientOutcome run = runClientIn({QStringLiteral("--help")}, "en");
    ASSERT_TRUE(run.finished);
    const QString listed = run.err.section(QStringLiteral("actions:\n"), 1);
    QStringList titles;
    for (const QString &line : listed.split(u'\n', Qt::SkipEmptyParts))
        titles.append(line.trimmed());
    // The usage keeps an order of its own.
    titles.sort();
    expected.sort();
    EXPECT_EQ(titles.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

// A stopped (or hung) application, in French: what the user reads names the
// process to end, and nothing of the bus library's English.
TEST(ShortcutsClientMessages, AStoppedApplicationIsToldInTheInterfaceLanguageAlone)
{
    int runs = 0;
    DBusShortcutsService service(QList<AutomationAction>{AutomationAction{
        QStringLiteral("Mount All Volumes"), [&runs](AutomationAction::ReplyHandler) { ++runs; }}});
    QString error;
    ASSERT_TRUE(service.start(&error)) << qPrintable(error);

    // This thread serves nothing while the client runs, as a stopped application would not.
    const ClientOutcome run = runClientIn({QStringLiteral("Monter tous les volumes")}, "fr", {}, false);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(firstLine(run.err).toStdString(),
              QStringLiteral("Larkspire est ouvert mais n’a pas répondu en 3\u00a0secondes. Il est peut-être arrêté ou "
                             "bloqué\u00a0: mettez fin au processus %1, puis rouvrez Larkspire.")
                  .arg(::getpid())
                  .toStdString());
    EXPECT_FALSE(busLibraryEnglish().match(run.err).hasMatch()) << qPrintable(run.err);
    EXPECT_EQ(runs, 0);
}

// Each failure of the bus or of the application's answer, in French: a cause
// of the client's own words, the address where it helps.
TEST(ShortcutsClientMessages, BusFailuresAreToldInTheInterfaceLanguageAlone)
{
    QTemporaryDir folder;
    const QString missing = QStringLiteral("unix:path=") + folder.filePath(QStringLiteral("no-bus-here"));
    const QString connectFailure =
        QStringLiteral("Impossible de se connecter au bus de session (%1), par lequel Larkspire reçoit ses actions. "
                       "Exécutez cette commande dans la session de bureau où Larkspire est ouvert.");
    const struct {
        const char *what;
        QString address;
        QString expected;
    } cases[] = {
        {"no bus at the address", missing,
         connectFailure.arg(QStringLiteral("aucun bus de session ne répond à l’adresse ") + missing)},
        {"no address a bus can have", QStringLiteral("nonsense"),
         connectFailure.arg(QStringLiteral("nonsense n’est pas l’adresse d’un bus"))},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.what);
        for (const QStringList &arguments :
             {QStringList{QStringLiteral("Monter tous les volumes")}, QStringList{QStringLiteral("Éjecter un volume")},
              QStringList{QStringLiteral("list-volumes")}}) {
            const ClientOutcome run = runClientIn(arguments, "fr", row.address);
            ASSERT_TRUE(run.finished);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.err.toStdString(), (row.expected + u'\n').toStdString());
            EXPECT_FALSE(busLibraryEnglish().match(run.err).hasMatch()) << qPrintable(run.err);
        }
    }

    // An application that refuses the caller (as it does one of another user).
    int runs = 0;
    DBusShortcutsService service(
        {AutomationAction{QStringLiteral("Mount All Volumes"), [&runs](AutomationAction::ReplyHandler) { ++runs; }}},
        QDBusConnection::sessionBus(),
        [](const QString &, std::function<void(std::optional<uint>)> answer) { answer(uint(::getuid()) + 1); });
    QString error;
    ASSERT_TRUE(service.start(&error)) << qPrintable(error);
    const ClientOutcome refused = runClientIn({QStringLiteral("Monter tous les volumes")}, "fr");
    ASSERT_TRUE(refused.finished);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err.toStdString(), "L’action n’a pas pu être exécutée\u00a0: seul l’utilisateur qui a ouvert "
                                         "Larkspire peut exécuter ses actions\n");
    EXPECT_EQ(runs, 0);
}
