// The app removes or rewrites only /etc/fstab lines it has a record of writing.
// Each case is a file and a sequence of what the user does; afterwards every
// line the user wrote is still there, byte for byte and in order, unless the
// user removed it from the Management tab's list.
#include "Managers/PersistenceManager.h"

#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "Utilities/Dispatch.h"
#include "support/FakeFstabAccess.h"
#include "support/FstabRecords.h"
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
    /// The user saves a folder for the volume in the popover's editor.
    PersistenceManager::CustomMountPointUpdateResult setFolder(const Volume &volume, const QString &path)
    {
        std::optional<PersistenceManager::CustomMountPointUpdateResult> result;
        store->applyCustomMountPoint(path, volume, [&](const auto &r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        settle();
        return result.value_or(PersistenceManager::CustomMountPointUpdateResult::failure(QStringLiteral("no answer")));
    }
    /// The user empties the editor's field.
    PersistenceManager::CustomMountPointUpdateResult clearFolder(const Volume &volume)
    {
        std::optional<PersistenceManager::CustomMountPointUpdateResult> result;
        store->removeCustomMountPoint(volume, [&](const auto &r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        settle();
        return result.value_or(PersistenceManager::CustomMountPointUpdateResult::failure(QStringLiteral("no answer")));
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
                          U1, {FstabRules::blockMarker, FstabRules::customMountMarker}, c.text, test::recordOf(c.text)),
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

namespace {

/// A volume without a disk UUID: its entry identifier uses the device name.
Volume ownLinesCard(const QString &uuid, const QString &device)
{
    Volume v = test::volume(uuid, std::nullopt, QStringLiteral("Card"), device);
    v.fileSystemType = QStringLiteral("exfat");
    return v;
}

QString ownLinesCustomPair(const QString &key, const QString &uuid, const QString &folder)
{
    return "# Larkspire custom mount: " + key + "\nUUID=" + uuid + " " + folder + " exfat rw\n";
}

} // namespace

TEST(FstabOwnLines, ThePairsOfTheAppAreKnownByRecordAndFormAlone)
{
    using Kind = PersistenceManager::CustomMountPointUpdateResult::Kind;
    // No blank line at its end: the app writes one before a custom pair.
    const QString head = QStringLiteral("# head\nLABEL=x /a hfs rw\n");
    const QString copy = "# Larkspire block: MY-OWN-COPY-" + U1 + "\nUUID=" + U1 + " none apfs rw,noauto\n";
    const QString handCustom = ownLinesCustomPair("disk4s1-" + U2, U2, QStringLiteral("/Volumes/Mine"));
    const QString conflict = "/etc/fstab already has an entry for this volume that Larkspire does not manage.";
    struct Case {
        const char *name;
        QString file;
        std::function<void(OwnLinesHarness &)> actions;
        /// The file at the end; every line of it outside the app's pairs is the user's.
        QString after;
    };
    const Case cases[] = {
        {"a copy of a block pair for a blocked volume, a record already kept, the switch off", head + copy,
         [](OwnLinesHarness &h) {
             h.scope.defaults().setValue(PersistenceManager::writtenFstabPairsKey, QStringList{});
             CodableDefaultsStore::save(QList<ManagedVolumeInfo>{{U1, D1, QStringLiteral("B")}},
                                        PersistenceManager::blockedVolumesKey, h.scope.defaults());
             h.launch();
             h.setSwitch(true);
             h.setSwitch(false);
             h.launch();
         },
         head + copy},
        {"no record yet and nothing the saved lists account for: the record starts empty, and no later "
         "start takes the copy on",
         head + copy,
         [&](OwnLinesHarness &h) {
             h.launch();
             EXPECT_EQ(h.scope.defaults().stringListValue(PersistenceManager::writtenFstabPairsKey), QStringList{});
             h.setSwitch(true);
             h.block(U1);
             h.setSwitch(false);
             h.launch();
         },
         head + copy},
        {"a renumbered card moves to another folder, then back to its default", head,
         [&](OwnLinesHarness &h) {
             h.launch();
             EXPECT_EQ(h.setFolder(ownLinesCard(U2, QStringLiteral("disk4s1")), QStringLiteral("/Volumes/A")).kind,
                       Kind::success);
             const auto moved = h.setFolder(ownLinesCard(U2, QStringLiteral("disk5s1")), QStringLiteral("/Volumes/B"));
             EXPECT_EQ(moved.kind, Kind::success) << moved.message.toStdString();
             EXPECT_EQ(h.access->text(),
                       head + "\n" + ownLinesCustomPair("disk5s1-" + U2, U2, QStringLiteral("/Volumes/B")));
             EXPECT_EQ(h.store->customMountPoints().size(), 1);
             h.launch();
             EXPECT_EQ(h.clearFolder(ownLinesCard(U2, QStringLiteral("disk6s1"))).kind, Kind::success);
             EXPECT_TRUE(h.store->customMountPoints().isEmpty());
         },
         head},
        {"a custom pair the user wrote for the volume is a conflict, never replaced nor cleared", head + handCustom,
         [&](OwnLinesHarness &h) {
             h.launch();
             const auto set = h.setFolder(ownLinesCard(U2, QStringLiteral("disk4s1")), QStringLiteral("/Volumes/A"));
             EXPECT_EQ(set.kind, Kind::failure);
             EXPECT_TRUE(set.message.contains(conflict)) << set.message.toStdString();
             // The volume would go on mounting at the user's folder: clearing says so.
             const auto cleared = h.clearFolder(ownLinesCard(U2, QStringLiteral("disk4s1")));
             EXPECT_EQ(cleared.kind, Kind::failure);
             EXPECT_TRUE(cleared.message.contains(conflict)) << cleared.message.toStdString();
         },
         head + handCustom},
        {"five moves and clears of two volumes leave no empty line behind", head,
         [&](OwnLinesHarness &h) {
             h.launch();
             for (int round = 0; round < 5; ++round) {
                 for (const QString &uuid : {U1, U2}) {
                     const Volume card = ownLinesCard(uuid, uuid == U1 ? QStringLiteral("disk4s1") : QStringLiteral("disk6s1"));
                     EXPECT_EQ(h.setFolder(card, "/Volumes/" + QString::number(round) + uuid.left(2)).kind, Kind::success);
                     EXPECT_EQ(h.setFolder(card, "/Volumes/x" + uuid.left(2)).kind, Kind::success);
                 }
                 h.launch();
                 for (const QString &uuid : {U2, U1})
                     EXPECT_EQ(h.clearFolder(ownLinesCard(uuid, QStringLiteral("disk9s1"))).kind, Kind::success);
             }
         },
         head},
    };
    for (const Case &c : cases) {
        OwnLinesHarness h;
        h.access->setText(c.file);
        c.actions(h);
        h.settle();
        EXPECT_EQ(h.access->text(), c.after) << c.name;
    }
}

TEST(FstabOwnLines, LookAlikesThatTheAppNeverWritesAreNeverRemovedUnasked)
{
    const QString A = U1;
    const auto block = [&](const QString &key, const QString &entry) {
        return "# Larkspire block: " + key + "\n" + entry + "\n";
    };
    const auto custom = [&](const QString &key, const QString &entry) {
        return "# Larkspire custom mount: " + key + "\n" + entry + "\n";
    };
    const QString cases[] = {
        block("NONE-" + A, "UUID=" + A + " none ntfs rw,noauto"),
        block("NONE-" + A, "UUID=" + A + " none hfs2 rw,noauto"),
        block("-" + A, "UUID=" + A + " none apfs rw,noauto"),
        block("D1--X-" + A, "UUID=" + A + " none apfs rw,noauto"),
        block(QStringLiteral("D\u200B1-") + A, "UUID=" + A + " none apfs rw,noauto"),
        block("D 1-" + A, "UUID=" + A + " none apfs rw,noauto"),
        custom("disk4s1-" + A, "UUID=" + A + " /Volumes/X ntfs rw"),
        custom("disk4s1-" + A, "UUID=" + A + " /Volumes/A\\B apfs rw"),
        custom("disk4s1-" + A, "UUID=" + A + QStringLiteral(" /Volumes/A\u200BB apfs rw")),
        custom("disk4s1-" + A, "UUID=" + A + " /Volumes/../etc apfs rw"),
        custom("disk4s1-" + A, "UUID=" + A + " relative apfs rw"),
        custom("-" + A, "UUID=" + A + " /Volumes/X apfs rw"),
        custom(QStringLiteral("disk4s1") + QChar(1) + "-" + A, "UUID=" + A + " /Volumes/X apfs rw"),
    };
    for (const QString &pairText : cases) {
        const QString file = "# head\n\n" + pairText + "# tail\n";
        // Even a record that claims the lines does not make them the app's.
        FstabRules::FstabRecord claimed;
        for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(file)) {
            for (const QString &text : FstabRules::FstabRecord::textsOf(pair))
                claimed.add(text);
        }
        const std::string name = pairText.toStdString();
        EXPECT_EQ(FstabRules::removingManagedFstabEntries(A, {FstabRules::blockMarker, FstabRules::customMountMarker},
                                                          file, claimed),
                  file)
            << name;
        EXPECT_TRUE(FstabRules::startupBlockDiff(false, {}, file, claimed).removals.isEmpty()) << name;
        const auto update = FstabRules::updatedFstabContents(file, A, "disk4s1-" + A, QStringLiteral("/Volumes/New"),
                                                             QStringLiteral("apfs"), claimed);
        ASSERT_FALSE(update.ok()) << name;
        EXPECT_EQ(update.error().code, FstabError::conflict) << name;
        // Where the user is shown them: block look-alikes among the rules
        // Larkspire did not write, custom ones of another type as unsafe.
        if (pairText.startsWith(QLatin1String("# Larkspire block:"))) {
            EXPECT_EQ(FstabRules::foreignFstabRules(file, claimed).size(), 1) << name;
        }
        if (pairText.contains(QLatin1String(" ntfs rw\n"))) {
            EXPECT_EQ(FstabRules::unsupportedCustomMountRules(FstabRules::customMountRules(file)).size(), 1) << name;
        }
    }
}

namespace {

/// The app's block pair of a volume on disk D1, as it writes it.
QString ownLinesAppPair(const QString &uuid)
{
    return ownLinesBlockPair(uuid);
}

struct OwnLinesOrder {
    const char *name;
    QString file;
    std::function<void(OwnLinesHarness &)> actions;
    /// The file at the end; empty: the file as it was.
    std::optional<QString> after;
};

void runOwnLinesOrders(const QList<OwnLinesOrder> &orders)
{
    for (const OwnLinesOrder &order : orders) {
        OwnLinesHarness h;
        h.access->setText(order.file);
        order.actions(h);
        h.settle();
        EXPECT_EQ(h.access->text(), order.after.value_or(order.file)) << order.name;
        // Whatever is left that looks like the app's is on its record, or listed for the user.
        const FstabRules::FstabRecord &record = h.store->fstabRecord();
        const QList<FstabRules::ManagedPair> pairs = FstabRules::managedPairs(h.access->text());
        const QList<FstabRules::PairClaim> claims = record.claims(pairs);
        for (qsizetype i = 0; i < pairs.size(); ++i) {
            if (pairs.at(i).kind == FstabRules::blockMarker && !claims.at(i).owned) {
                EXPECT_TRUE(h.isListed(pairs.at(i).entryLine)) << order.name;
            }
        }
    }
}

} // namespace

// A copy of the app's pair that the user made is the user's: the app takes
// back only as many copies as it wrote, the last ones in the file first.
TEST(FstabOwnLines, ACopyOfTheAppsPairIsTheUsers)
{
    const QString head = QStringLiteral("# head\nLABEL=x /a hfs rw\n");
    const auto blockedAtStart = [](OwnLinesHarness &h) {
        h.scope.defaults().setValue(PersistenceManager::writtenFstabPairsKey, QStringList{});
        h.scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
        CodableDefaultsStore::save(QList<ManagedVolumeInfo>{{U1, D1, QStringLiteral("Projects")}},
                                   PersistenceManager::blockedVolumesKey, h.scope.defaults());
        h.launch();
    };
    runOwnLinesOrders({
        {"the user appends a byte-identical copy; unblock, switch off, start", head,
         [&](OwnLinesHarness &h) {
             blockedAtStart(h);
             EXPECT_EQ(h.access->text(), head + ownLinesAppPair(U1));
             h.edit([&](QString text) { return text + "# my copy below\n" + ownLinesAppPair(U1); });
             h.launch();
             h.unblock(U1);
             h.setSwitch(false);
             h.launch();
             EXPECT_TRUE(h.isListed(ownLinesEntry(U1))); // the copy left is shown as the user's
         },
         head + ownLinesAppPair(U1) + "# my copy below\n"},
        {"the user's copy above the app's pair", head,
         [&](OwnLinesHarness &h) {
             blockedAtStart(h);
             h.edit([&](QString text) { return ownLinesAppPair(U1) + text; });
             h.launch();
             h.setSwitch(false);
         },
         ownLinesAppPair(U1) + head},
        {"no record and a block pair under another key than the app writes: not adopted, kept at unblock",
         head + "# Larkspire block: WRONG-" + U1 + "\n" + ownLinesEntry(U1) + "\n",
         [&](OwnLinesHarness &h) {
             CodableDefaultsStore::save(QList<ManagedVolumeInfo>{{U1, D1, QStringLiteral("Projects")}},
                                        PersistenceManager::blockedVolumesKey, h.scope.defaults());
             h.scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
             h.launch();
             EXPECT_EQ(h.scope.defaults().stringListValue(PersistenceManager::writtenFstabPairsKey), QStringList{});
             h.unblock(U1);
             h.setSwitch(false);
             h.launch();
         },
         std::nullopt},
        {"no record and the app's own key: adopted once and removed at unblock",
         head + ownLinesAppPair(U1),
         [&](OwnLinesHarness &h) {
             CodableDefaultsStore::save(QList<ManagedVolumeInfo>{{U1, D1, QStringLiteral("Projects")}},
                                        PersistenceManager::blockedVolumesKey, h.scope.defaults());
             h.scope.defaults().setValue(PersistenceManager::blockAtStartupKey, true);
             h.launch();
             h.unblock(U1);
         },
         head},
    });
}

// A last line without a line ending: the ending the app adds before its pair
// goes with the pair, when the user's line is again the last and unchanged.
TEST(FstabOwnLines, AnEndingTheAppAddedGoesWithItsPair)
{
    using Kind = PersistenceManager::CustomMountPointUpdateResult::Kind;
    const Volume card = ownLinesCard(U2, QStringLiteral("disk4s1"));
    const auto setAndClear = [&](OwnLinesHarness &h) {
        h.launch();
        EXPECT_EQ(h.setFolder(card, QStringLiteral("/Volumes/Card")).kind, Kind::success);
        EXPECT_EQ(h.clearFolder(card).kind, Kind::success);
    };
    const auto blockAndUnblock = [&](OwnLinesHarness &h) {
        h.launch();
        h.setSwitch(true);
        h.block(U1);
        h.unblock(U1);
        h.setSwitch(false);
    };
    const QString unended = QStringLiteral("LABEL=D /Volumes/D apfs rw");
    const QString dangling = "# Larkspire custom mount: disk9s1-" + U1;
    QList<OwnLinesOrder> orders;
    // The same orders over files whose last line has no ending, each of its own kind.
    const QList<std::pair<const char *, QString>> files = {
        {"an entry", unended},
        {"a dangling marker", dangling},
        {"CR LF lines", "# head\r\n" + unended},
        {"a lone CR at its end", unended + "\r"},
        {"blanks only", "# head\n   "},
        {"a byte order mark alone", QStringLiteral("\uFEFF")},
        {"a form feed and a line separator inside", QStringLiteral("# a\fb\u2028c")},
    };
    for (const auto &[kind, file] : files) {
        orders.append({kind, file, setAndClear, std::nullopt});
        orders.append({kind, file, blockAndUnblock, std::nullopt});
    }
    orders += QList<OwnLinesOrder>{
        {"two volumes blocked one after the other, unblocked in the same order", unended,
         [&](OwnLinesHarness &h) {
             h.launch();
             h.setSwitch(true);
             h.block(U1);
             h.block(U2);
             h.unblock(U1);
             h.launch();
             h.unblock(U2);
         },
         std::nullopt},
        {"a custom mount point and a block of another volume, taken back crosswise", unended,
         [&](OwnLinesHarness &h) {
             h.launch();
             h.setSwitch(true);
             EXPECT_EQ(h.setFolder(card, QStringLiteral("/Volumes/Card")).kind, Kind::success);
             h.block(U1);
             EXPECT_EQ(h.clearFolder(card).kind, Kind::success);
             h.launch();
             h.unblock(U1);
         },
         std::nullopt},
        {"a folder moved twice, then cleared", unended,
         [&](OwnLinesHarness &h) {
             h.launch();
             EXPECT_EQ(h.setFolder(card, QStringLiteral("/Volumes/A")).kind, Kind::success);
             EXPECT_EQ(h.setFolder(card, QStringLiteral("/Volumes/B")).kind, Kind::success);
             EXPECT_EQ(h.clearFolder(card).kind, Kind::success);
         },
         std::nullopt},
        {"the user changes the line meanwhile: the ending is theirs now", unended,
         [&](OwnLinesHarness &h) {
             h.launch();
             h.setSwitch(true);
             h.block(U1);
             h.edit([&](QString text) { return text.replace(unended, unended + " 0 0"); });
             h.unblock(U1);
         },
         unended + " 0 0\n"},
        {"the user writes a line after the app's pair: the ending separates theirs", unended,
         [&](OwnLinesHarness &h) {
             h.launch();
             h.setSwitch(true);
             h.block(U1);
             h.edit([](QString text) { return text + "# mine"; });
             h.unblock(U1);
             h.launch();
         },
         unended + "\n# mine"},
        {"the user deletes the app's pair by hand: the ending stays, the note goes", unended,
         [&](OwnLinesHarness &h) {
             h.launch();
             h.setSwitch(true);
             h.block(U2);
             h.edit([&](QString text) { return text.remove(ownLinesAppPair(U2)); });
             h.setSwitch(false);
             h.launch();
             EXPECT_EQ(h.scope.defaults().stringListValue(PersistenceManager::writtenFstabPairsKey), QStringList{});
             h.unblock(U2);
         },
         unended + "\n"},
    };
    runOwnLinesOrders(orders);
}

// Clearing a folder while an entry of the volume that the app did not write
// remains: the conflict, and neither the file nor the saved folder changes.
TEST(FstabOwnLines, AClearThatMeetsAnEntryOfTheUsersChangesNothing)
{
    using Kind = PersistenceManager::CustomMountPointUpdateResult::Kind;
    const Volume card = ownLinesCard(U2, QStringLiteral("disk4s1"));
    const QString conflict = "/etc/fstab already has an entry for this volume that Larkspire does not manage.";
    const QStringList edits = {
        // The user moved the app's folder by hand: the pair is no longer the app's.
        QStringLiteral("/Volumes/Mine"),
        // … or added a line of their own for the volume.
        QString(),
    };
    for (const QString &folder : edits) {
        OwnLinesHarness h;
        h.access->setText(QStringLiteral("# head\n"));
        h.launch();
        ASSERT_EQ(h.setFolder(card, QStringLiteral("/Volumes/Card")).kind, Kind::success);
        h.edit([&](QString text) {
            return folder.isEmpty() ? text + "UUID=" + U2 + " /Volumes/Other exfat rw\n"
                                    : text.replace(QStringLiteral("/Volumes/Card"), folder);
        });
        const QString before = h.access->text();
        const QStringList record = h.scope.defaults().stringListValue(PersistenceManager::writtenFstabPairsKey).value_or(QStringList());
        const auto cleared = h.clearFolder(card);
        EXPECT_EQ(cleared.kind, Kind::failure) << folder.toStdString();
        EXPECT_TRUE(cleared.message.contains(conflict)) << cleared.message.toStdString();
        EXPECT_EQ(h.access->text(), before);
        EXPECT_EQ(h.store->customMountPoints().size(), 1);
        EXPECT_EQ(h.scope.defaults().stringListValue(PersistenceManager::writtenFstabPairsKey).value_or(QStringList()),
                  record);
    }
}
