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
#include "support/FstabOwnLinesHarness.h"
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
using test::OwnLinesHarness;
using test::ownLinesBlockPair;
using test::ownLinesCard;
using test::ownLinesEntry;
using test::ownLinesMarker;
using test::U1;
using test::U2;

namespace {

// The volume blocked in the unpaired-marker case: the edit deletes its entry line, and its marker
// must still be listed at the end.
const QString kOwnLinesInstaller = QStringLiteral("33333333-4444-5555-6666-777777777777");

/// `lines` appear in `text` in this order, each a whole line.
bool ownLinesHoldsInOrder(const QString &text, const QStringList &lines)
{
    // A greedy scan with a cursor that only moves forward. Other lines may stand between the
    // wanted ones, so lines the app added do not fail the check, but a wanted line found only
    // above the previous match does.
    const QStringList all = FstabRules::fstabLines(text);
    qsizetype at = 0;
    for (const QString &line : lines) {
        while (at < all.size() && all.at(at) != line)
            ++at;
        // The cursor ran off the end: this line is missing, or stands before one that should
        // precede it.
        if (at == all.size())
            return false;
        // Steps past the match, so a line named twice in the list must also be in the file twice.
        ++at;
    }
    // An empty list of wanted lines passes for any text.
    return true;
}

// One row of the table below. The file is set before the actions run, and the two line lists are
// compared with the text once the actions are over.
struct OwnLinesCase {
    const char *name;
    QString file;
    /// Lines the user wrote (or copied by hand) that must survive.
    QStringList userLines;
    // Each row launches the app itself, so it can change settings or the file before the first
    // start. Some rows capture strings of the test body by reference and so can only run inside
    // it.
    std::function<void(OwnLinesHarness &)> actions;
    /// Lines the app's own rules hold at the end.
    QStringList appLinesAfter;
};

} // namespace

// Two checks make up each case: the user's lines are still there in order, and no pair is left
// that the row does not expect. The first alone would pass if the app removed nothing at all.
TEST(FstabOwnLines, LinesTheUserWroteSurviveEverySequence)
{
    // Begins like a block marker but names no volume, so the noauto line placed under it must not
    // be taken for the app's entry.
    const QString note = QStringLiteral("# Larkspire block: my own note");
    // Has the form of the app's own block entries, so its text alone cannot tell who wrote it.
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
             // The copy joins the file while the app's own pair for U1 is in place, so the next
             // start meets two pairs of the same form, of which only U1's was written by the app.
             // Unblocking U1 and turning the switch off must then take that one alone.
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
             // The user's two lines go at the end of the file, after the rule that was just
             // written again, so a removal reaching beyond the app's own lines would hit them.
             h.edit([&](QString text) { return text + "# mine\n" + noautoLine + "\n"; });
             h.unblock(kOwnLinesInstaller);
             h.launch();
             // A second start shows that the first one left nothing behind that makes a later
             // start remove more.
             h.launch();
             EXPECT_TRUE(h.isListed(ownLinesMarker(kOwnLinesInstaller))); // the unpaired marker is shown
         },
         {ownLinesMarker(kOwnLinesInstaller)}},
        {"switch on at start with rules of the user's and of the app", "# head\n" + ownLinesBlockPair(U2),
         {"# head", ownLinesMarker(U2), ownLinesEntry(U2)},
         [&](OwnLinesHarness &h) {
             // Set in the settings before the first launch, so that start itself reconciles with
             // the switch on while U2's pair, already in the file, is on no record.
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
        // The whole file is printed on failure, as the name of the row does not show which line
        // was lost.
        EXPECT_TRUE(ownLinesHoldsInOrder(after, c.userLines)) << c.name << "\n" << after.toStdString();
        // Nothing of the app's remains beyond what the case expects.
        for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(after)) {
            // The order check lets extra lines through, so leftovers are looked for here. A pair
            // is judged by its entry line, which must be one of the user's or one the row expects
            // to remain.
            EXPECT_TRUE(c.userLines.contains(pair.entryLine) || c.appLinesAfter.contains(pair.entryLine))
                << c.name << ": " << pair.entryLine.toStdString();
        }
    }
}

// Removal goes by the rule as it was listed: either line of a pair picks out the whole pair, and a
// rule that no longer matches the file is refused.
TEST(FstabOwnLines, TheUserRemovesAListedRuleByClick)
{
    OwnLinesHarness h;
    const QString note = QStringLiteral("# Larkspire block: my own note");
    // Mixes CR LF and LF and ends in a blank line, so the comparisons below also show that
    // removing a rule leaves the other lines' endings alone.
    const QString text = "LABEL=x /a hfs rw\r\n" + note + "\n" + ownLinesBlockPair(U2) + "# tail\n\n";
    h.access->setText(text);
    h.launch();
    // The note alone is one rule and U2's marker with its entry is the other. The LABEL line is
    // not listed.
    ASSERT_EQ(h.store->foreignFstabRules().size(), 2);
    // Starting the app only lists these rules; nothing is installed until the user asks.
    EXPECT_TRUE(h.access->installs().empty());

    // Picked by its entry line, yet the marker above it has to go too, as the expected text shows.
    h.removeListed(ownLinesEntry(U2));
    EXPECT_EQ(h.access->text(), "LABEL=x /a hfs rw\r\n" + note + "\n# tail\n\n");
    h.removeListed(note);
    EXPECT_EQ(h.access->text(), QStringLiteral("LABEL=x /a hfs rw\r\n# tail\n\n"));
    EXPECT_TRUE(h.store->foreignFstabRules().isEmpty());

    // A listed rule the user changed meanwhile is not removed.
    h.access->setText(note + "\n");
    h.launch();
    // value(0) yields a default rule if the list is empty, where first() would be undefined, so a
    // wrong list shows up as a failed check and not a crash.
    const FstabRules::ForeignRule listed = h.store->foreignFstabRules().value(0);
    // The edit comes after the rule was copied from the list, so the removal below asks for a line
    // the file no longer holds.
    h.edit([](QString) { return QStringLiteral("# Larkspire block: edited\n"); });
    bool done = false;
    h.store->removeForeignFstabRule(listed, [&](const auto &result) {
        EXPECT_EQ(result.kind, PersistenceManager::CustomMountPointUpdateResult::Kind::failure);
        done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_EQ(h.access->text(), QStringLiteral("# Larkspire block: edited\n"));
}

// Pairing depends on the exact text of two adjacent lines: one more blank, option or field, or a
// marker key that names another volume, is enough to make them no pair.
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
            // Both marker kinds and a record made from this same text are passed, the widest
            // removal that can be asked for this volume, and the text must still come back
            // unchanged.
            EXPECT_EQ(FstabRules::removingManagedFstabEntries(
                          U1, {FstabRules::blockMarker, FstabRules::customMountMarker}, c.text, test::recordOf(c.text)),
                      c.text)
                << c.name;
        }
    }
    // Both marker kinds asked at once: no pair is missed, none stepped over.
    const QString both = "# Larkspire custom mount: odd\n" + ownLinesBlockPair(U1) + "# Larkspire custom mount: disk4s1-" +
                         U2 + "\nUUID=" + U2 + " /m apfs rw\n";
    // The first marker has no entry: under it stands the block marker of U1. A scan that skipped
    // two lines at the odd marker would step over U1's marker and return U2 alone, so it may move
    // on by only one line there.
    EXPECT_EQ(FstabRules::managedFstabVolumeUUIDs({FstabRules::blockMarker, FstabRules::customMountMarker}, both),
              (QSet<QString>{U1, U2}));
}

namespace {

QString ownLinesCustomPair(const QString &key, const QString &uuid, const QString &folder)
{
    // The file system is fixed to exfat because the renumbered-card case compares this text byte
    // for byte with what setFolder writes for an ownLinesCard.
    return "# Larkspire custom mount: " + key + "\nUUID=" + uuid + " " + folder + " exfat rw\n";
}

} // namespace

TEST(FstabOwnLines, ThePairsOfTheAppAreKnownByRecordAndFormAlone)
{
    using Kind = PersistenceManager::CustomMountPointUpdateResult::Kind;
    // No blank line at its end: the app writes one before a custom pair.
    const QString head = QStringLiteral("# head\nLABEL=x /a hfs rw\n");
    // The entry is in the app's form and the key ends in the right UUID; only the words before the
    // UUID are the user's own.
    const QString copy = "# Larkspire block: MY-OWN-COPY-" + U1 + "\nUUID=" + U1 + " none apfs rw,noauto\n";
    // Uses the same disk4s1 key as the card in the conflict case, so neither key nor volume sets
    // it apart from a pair of the app's.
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
             // Stores an empty list, which is not the same as no list: a record exists and claims
             // nothing. The next row leaves the key unset to cover the other state.
             h.scope.defaults().setValue(PersistenceManager::writtenFstabPairsKey, QStringList{});
             // U1 is on the saved blocked list, so the copy is for a volume the app has a reason
             // to write a rule for, and is still not its own.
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
             // The getter returns an optional, so this also fails if the key was never written:
             // the first start must have stored a record, and an empty one.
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
             // Same volume, new device number: the pair in the file is keyed disk4s1 and the card
             // now says disk5s1. The old pair has to be found by its volume, or a second entry for
             // U2 would be added or a conflict reported.
             const auto moved = h.setFolder(ownLinesCard(U2, QStringLiteral("disk5s1")), QStringLiteral("/Volumes/B"));
             EXPECT_EQ(moved.kind, Kind::success) << moved.message.toStdString();
             // One blank line and one pair: the disk4s1 pair went together with the blank line
             // written before it.
             EXPECT_EQ(h.access->text(),
                       head + "\n" + ownLinesCustomPair("disk5s1-" + U2, U2, QStringLiteral("/Volumes/B")));
             // The saved setting also follows the volume, so the renumbering does not leave two of
             // them.
             EXPECT_EQ(h.store->customMountPoints().size(), 1);
             h.launch();
             // A third device number, never used to set a folder, must still find and clear the
             // pair.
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
                     // Each round sets a folder and moves it for both volumes, 4 writes a round
                     // and 20 over the five, so even one blank line left per write would pile up
                     // in the final comparison.
                     const Volume card = ownLinesCard(uuid, uuid == U1 ? QStringLiteral("disk4s1") : QStringLiteral("disk6s1"));
                     EXPECT_EQ(h.setFolder(card, "/Volumes/" + QString::number(round) + uuid.left(2)).kind, Kind::success);
                     EXPECT_EQ(h.setFolder(card, "/Volumes/x" + uuid.left(2)).kind, Kind::success);
                 }
                 h.launch();
                 // Clears in the reverse of the order they were set, and under another device
                 // number, so the pair written last is the first to go.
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
        // Compares the whole file, so a stray blank line or a changed line ending fails as well as
        // a lost line.
        EXPECT_EQ(h.access->text(), c.after) << c.name;
    }
}

TEST(FstabOwnLines, LookAlikesThatTheAppNeverWritesAreNeverRemovedUnasked)
{
    const QString A = U1;
    // Both builders take the key and entry as free text, so a row can break one part of the form
    // and leave the rest as the app would write it.
    const auto block = [&](const QString &key, const QString &entry) {
        return "# Larkspire block: " + key + "\n" + entry + "\n";
    };
    const auto custom = [&](const QString &key, const QString &entry) {
        return "# Larkspire custom mount: " + key + "\n" + entry + "\n";
    };
    // In each row the key ends in the UUID that the entry names, so a mismatch of volumes is never
    // what rules it out. What does is one detail, such as the file system type, a stray character
    // in the key, or a folder that is relative or climbs with "..".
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
        // The record is filled from whatever managedPairs accepts in this file; for a row it does
        // not accept, the record stays empty.
        for (const FstabRules::ManagedPair &pair : FstabRules::managedPairs(file)) {
            for (const QString &text : FstabRules::FstabRecord::textsOf(pair))
                claimed.add(text);
        }
        const std::string name = pairText.toStdString();
        EXPECT_EQ(FstabRules::removingManagedFstabEntries(A, {FstabRules::blockMarker, FstabRules::customMountMarker},
                                                          file, claimed),
                  file)
            << name;
        // With false and an empty set, no rule is wanted, which is when the diff has the most to
        // remove; the look-alike must still not be among the removals.
        EXPECT_TRUE(FstabRules::startupBlockDiff(false, {}, file, claimed).removals.isEmpty()) << name;
        // Asks for a new folder for the same volume. The look-alike already holds an entry for it
        // that is not the app's, so the update has to be refused and not replace or double it.
        const auto update = FstabRules::updatedFstabContents(file, A, "disk4s1-" + A, QStringLiteral("/Volumes/New"),
                                                             QStringLiteral("apfs"), claimed);
        // Stops here on success, because error() is read on the next line.
        ASSERT_FALSE(update.ok()) << name;
        EXPECT_EQ(update.error().code, FstabError::conflict) << name;
        // Where the user is shown them: block look-alikes among the rules
        // Larkspire did not write, custom ones of another type as unsafe.
        if (pairText.startsWith(QLatin1String("# Larkspire block:"))) {
            EXPECT_EQ(FstabRules::foreignFstabRules(file, claimed).size(), 1) << name;
        }
        // Matches only the custom ntfs row: the block row of that type ends in "rw,noauto", so "
        // ntfs rw" is not followed by a line end there.
        if (pairText.contains(QLatin1String(" ntfs rw\n"))) {
            EXPECT_EQ(FstabRules::unsupportedCustomMountRules(FstabRules::customMountRules(file)).size(), 1) << name;
        }
    }
}
