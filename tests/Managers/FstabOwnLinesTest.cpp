// The app removes or rewrites only /etc/fstab lines it has a record of writing.
// Each case is a file and a sequence of what the user does; afterwards every
// line the user wrote is still there, byte for byte and in order, unless the
// user removed it from the Management tab's list.
#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Dispatch.h"
#include "support/FakeFstabAccess.h"
#include "support/StoredVolumeSamples.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace larkspire;
using test::D1;
using test::FakeFstabAccess;
using test::U1;
using test::U2;

namespace {

const QString kOwnLinesInstaller = QStringLiteral("33333333-4444-5555-6666-777777777777");

QString ownLinesMarker(const QString &uuid) { return "# Larkspire block: " + D1 + "-" + uuid; }
QString ownLinesEntry(const QString &uuid) { return "UUID=" + uuid + " none apfs rw,noauto"; }
QString ownLinesBlockPair(const QString &uuid) { return ownLinesMarker(uuid) + "\n" + ownLinesEntry(uuid) + "\n"; }

/// One running app after another over the same simulated folder and settings.
class OwnLinesHarness {
public:
    OwnLinesHarness() : scope(root.path()) { QDir(root.path()).mkpath(QStringLiteral("etc")); }

    /// Quits the running app (if any) and starts a new one, which reconciles.
    void launch()
    {
        settle();
        store.reset();
        QFile file(root.filePath(QStringLiteral("etc/fstab")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(access->text().toUtf8());
        file.close();
        store = std::make_unique<PersistenceManager>(scope.defaults(), access);
        store->reconcileStartupBlockRulesAtLaunch();
        settle();
    }
    void settle()
    {
        // Every fstab job runs on the pool and asks the main thread for the
        // settings: spin the event loop until the pool is idle.
        for (int round = 0; round < 3; ++round) {
            EXPECT_TRUE(QTest::qWaitFor([] { return Dispatch::waitForGlobalIdle(0); }, 10000));
            QTest::qWait(0);
        }
        if (store) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !store->isUpdatingStartupRules(); }, 5000));
        }
    }
    void block(const QString &uuid)
    {
        store->block(test::volume(uuid));
        settle();
    }
    void unblock(const QString &uuid)
    {
        store->unblock({uuid, D1, QStringLiteral("Backup")});
        settle();
    }
    void setSwitch(bool on)
    {
        store->setBlockAtStartup(on);
        settle();
    }
    /// The user edits the file by hand while the app runs.
    void edit(const std::function<QString(QString)> &change) { access->setText(change(access->text())); }
    /// The user removes, from the Management tab, the listed rule holding `line`.
    void removeListed(const QString &line)
    {
        for (const FstabRules::ForeignRule &rule : store->foreignFstabRules()) {
            if (rule.lines.contains(line)) {
                bool done = false;
                store->removeForeignFstabRule(rule, [&](const auto &result) {
                    EXPECT_EQ(result.kind, PersistenceManager::CustomMountPointUpdateResult::Kind::success);
                    done = true;
                });
                EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << line.toStdString();
    }
    bool isListed(const QString &line) const
    {
        for (const FstabRules::ForeignRule &rule : store->foreignFstabRules()) {
            if (rule.lines.contains(line))
                return true;
        }
        return false;
    }

    QTemporaryDir root;
    PlatformScope scope;
    std::shared_ptr<FakeFstabAccess> access = std::make_shared<FakeFstabAccess>();
    std::unique_ptr<PersistenceManager> store;
};

/// `lines` appear in `text` in this order, each a whole line.
bool ownLinesHoldsInOrder(const QString &text, const QStringList &lines)
{
    const QStringList all = FstabRules::fstabLines(text);
    qsizetype at = 0;
    for (const QString &line : lines) {
        while (at < all.size() && all.at(at) != line)
            ++at;
        if (at == all.size())
            return false;
        ++at;
    }
    return true;
}

struct OwnLinesCase {
    const char *name;
    QString file;
    /// Lines the user wrote (or copied by hand) that must survive.
    QStringList userLines;
    std::function<void(OwnLinesHarness &)> actions;
    /// Lines the app's own rules hold at the end.
    QStringList appLinesAfter;
};

} // namespace

TEST(FstabOwnLines, LinesTheUserWroteSurviveEverySequence)
{
    const QString note = QStringLiteral("# Larkspire block: my own note");
    const QString noautoLine = "UUID=" + U2 + " none apfs rw,noauto";
    const QString ownNote = "UUID=11111111-2222-3333-4444-555555555555 none apfs rw,noauto";
    const OwnLinesCase cases[] = {
        {"a marker-like note over a noauto line, settings empty, start", note + "\n" + ownNote + "\n",
         {note, ownNote}, [](OwnLinesHarness &h) { h.launch(); }, {}},
        {"the same with the switch turned on and off", note + "\n" + ownNote + "\n", {note, ownNote},
         [](OwnLinesHarness &h) {
             h.launch();
             h.setSwitch(true);
             h.setSwitch(false);
             h.launch();
         },
         {}},
        {"a copy of the app's pair made by hand for another disk", QString(), {ownLinesMarker(U2), noautoLine},
         [&](OwnLinesHarness &h) {
             h.launch();
             h.setSwitch(true);
             h.block(U1);
             h.edit([&](QString text) { return text + ownLinesMarker(U2) + "\n" + noautoLine + "\n"; });
             h.launch();
             h.unblock(U1);
             h.launch();
             h.setSwitch(false);
             h.launch();
         },
         {}},
        {"an unpaired marker left by hand, then a noauto line of the user's, then unblock", QString(),
         {"# mine", noautoLine},
         [&](OwnLinesHarness &h) {
             h.launch();
             h.setSwitch(true);
             h.block(kOwnLinesInstaller);
             // The user deletes the entry line and keeps the marker.
             h.edit([&](QString text) { return text.remove(ownLinesEntry(kOwnLinesInstaller) + "\n"); });
             h.launch(); // the rule is written again under the now unpaired marker
             h.edit([&](QString text) { return text + "# mine\n" + noautoLine + "\n"; });
             h.unblock(kOwnLinesInstaller);
             h.launch();
             h.launch();
             EXPECT_TRUE(h.isListed(ownLinesMarker(kOwnLinesInstaller))); // the unpaired marker is shown
         },
         {ownLinesMarker(kOwnLinesInstaller)}},
        {"switch on at start with rules of the user's and of the app", "# head\n" + ownLinesBlockPair(U2),
         {"# head", ownLinesMarker(U2), ownLinesEntry(U2)},
         [&](OwnLinesHarness &h) {
             h.scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
             h.launch();
             h.block(U1);
             h.launch();
             h.setSwitch(false);
             h.launch();
             EXPECT_TRUE(h.isListed(ownLinesMarker(U2)));
         },
         {ownLinesMarker(U2), ownLinesEntry(U2)}},
    };
    for (const OwnLinesCase &c : cases) {
        OwnLinesHarness h;
        h.access->setText(c.file);
        c.actions(h);
        h.settle();
        const QString after = h.access->text();
        EXPECT_TRUE(ownLinesHoldsInOrder(after, c.userLines)) << c.name << "\n" << after.toStdString();
        // Nothing of the app's remains beyond what the case expects.
        for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(after)) {
            EXPECT_TRUE(c.userLines.contains(pair.entryLine) || c.appLinesAfter.contains(pair.entryLine))
                << c.name << ": " << pair.entryLine.toStdString();
        }
    }
}

TEST(FstabOwnLines, TheUserRemovesAListedRuleByClick)
{
    OwnLinesHarness h;
    const QString note = QStringLiteral("# Larkspire block: my own note");
    const QString text = "LABEL=x /a hfs rw\r\n" + note + "\n" + ownLinesBlockPair(U2) + "# tail\n\n";
    h.access->setText(text);
    h.launch();
    ASSERT_EQ(h.store->foreignFstabRules().size(), 2);
    EXPECT_TRUE(h.access->installs().empty());

    h.removeListed(ownLinesEntry(U2));
    EXPECT_EQ(h.access->text(), "LABEL=x /a hfs rw\r\n" + note + "\n# tail\n\n");
    h.removeListed(note);
    EXPECT_EQ(h.access->text(), QStringLiteral("LABEL=x /a hfs rw\r\n# tail\n\n"));
    EXPECT_TRUE(h.store->foreignFstabRules().isEmpty());

    // A listed rule the user changed meanwhile is not removed.
    h.access->setText(note + "\n");
    h.launch();
    const FstabRules::ForeignRule listed = h.store->foreignFstabRules().value(0);
    h.edit([](QString) { return QStringLiteral("# Larkspire block: edited\n"); });
    bool done = false;
    h.store->removeForeignFstabRule(listed, [&](const auto &result) {
        EXPECT_EQ(result.kind, PersistenceManager::CustomMountPointUpdateResult::Kind::failure);
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(h.access->text(), QStringLiteral("# Larkspire block: edited\n"));
}

TEST(FstabOwnLines, OnlyTheAppsOwnFormPairs)
{
    struct OwnLinesPairing {
        const char *name;
        QString text;
        bool pair;
    };
    const OwnLinesPairing cases[] = {
        {"as written", ownLinesBlockPair(U1), true},
        {"marker key names another volume", ownLinesMarker(U2) + "\n" + ownLinesEntry(U1) + "\n", false},
        {"leading blank", " " + ownLinesBlockPair(U1), false},
        {"extra option", ownLinesMarker(U1) + "\n" + ownLinesEntry(U1) + ",ro\n", false},
        {"dump field", ownLinesMarker(U1) + "\n" + ownLinesEntry(U1) + " 0\n", false},
        {"two blanks", ownLinesMarker(U1) + "\nUUID=" + U1 + "  none apfs rw,noauto\n", false},
        {"line under it is not the next", ownLinesMarker(U1) + "\n\n" + ownLinesEntry(U1) + "\n", false},
        {"custom as written", "# Larkspire custom mount: disk4s1-" + U1 + "\nUUID=" + U1 + " /m apfs rw\n", true},
        {"custom of another volume", "# Larkspire custom mount: disk4s1-" + U2 + "\nUUID=" + U1 + " /m apfs rw\n",
         false},
    };
    for (const OwnLinesPairing &c : cases) {
        EXPECT_EQ(FstabRules::managedPairs(c.text).size(), c.pair ? 1 : 0) << c.name;
        // Whatever is not a pair is left alone by a removal of that volume.
        if (!c.pair) {
            EXPECT_EQ(FstabRules::removingManagedFstabEntries(
                          U1, {FstabRules::blockMarker, FstabRules::customMountMarker}, c.text),
                      c.text)
                << c.name;
        }
    }
    // Both marker kinds asked at once: no pair is missed, none stepped over.
    const QString both = "# Larkspire custom mount: odd\n" + ownLinesBlockPair(U1) + "# Larkspire custom mount: disk4s1-" +
                         U2 + "\nUUID=" + U2 + " /m apfs rw\n";
    EXPECT_EQ(FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker, FstabRules::customMountMarker}, both),
              (QSet<QString>{U1, U2}));
}
