// Copies of the app's /etc/fstab pairs, line endings it added and entries of
// the user's that a clear meets: hostile files and orders of operations, each
// through the running settings store, one start after another.
#include "Managers/PersistenceManager.h"

#include "Platform/UserDefaults.h"
#include "Utilities/CodableDefaultsStore.h"
#include "support/FstabOwnLinesHarness.h"
#include "support/StoredVolumeSamples.h"

#include <gtest/gtest.h>

using namespace larkspire;
using test::D1;
using test::OwnLinesHarness;
using test::ownLinesBlockPair;
using test::ownLinesCard;
using test::ownLinesEntry;
using test::U1;
using test::U2;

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
        {"CR LF lines: the user appends a copy with the file's endings; unblock", "# head\r\nLABEL=x /a hfs rw\r\n",
         [&](OwnLinesHarness &h) {
             blockedAtStart(h);
             h.edit([&](QString text) { return text + QString(ownLinesAppPair(U1)).replace("\n", "\r\n"); });
             h.unblock(U1);
             h.launch();
         },
         "# head\r\nLABEL=x /a hfs rw\r\n" + QString(ownLinesAppPair(U1)).replace("\n", "\r\n")},
        {"a copy of the app's custom pair: the clear meets the user's copy and changes nothing", head,
         [&](OwnLinesHarness &h) {
             using Kind = PersistenceManager::CustomMountPointUpdateResult::Kind;
             h.launch();
             const Volume card = ownLinesCard(U2, QStringLiteral("disk4s1"));
             ASSERT_EQ(h.setFolder(card, QStringLiteral("/Volumes/Card")).kind, Kind::success);
             h.edit([](QString text) { return text + "# copy\n" + text.mid(text.indexOf(u'#', 1)); });
             const QString before = h.access->text();
             EXPECT_EQ(h.clearFolder(card).kind, Kind::failure);
             EXPECT_EQ(h.access->text(), before);
             // Once the user takes the copy away, the clear goes through.
             h.edit([&](QString text) { return text.left(text.indexOf(QStringLiteral("# copy\n"))); });
             EXPECT_EQ(h.clearFolder(card).kind, Kind::success);
         },
         head},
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
