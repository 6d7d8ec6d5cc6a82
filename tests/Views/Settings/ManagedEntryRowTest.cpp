/*
 * Checks the settings widgets that list managed entries, from the section with its dividers and
 * empty state down to single rows and the symbols they draw. Each test builds its widgets
 * directly, reads them back through accessors and presses Remove with click(), counting callbacks
 * in local integers. The rows get everything through their constructor: name, symbol, detail
 * lines, optional note, removing flag and delete callback. The tests share no state, so they can
 * run in any order.
 */
#include "Models/ManagedVolumeInfo.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Settings/ManagedEntryRow.h"
#include "Views/Settings/ManagedVolumeRow.h"
#include "Views/Settings/ManagementSectionView.h"
#include "support/PopoverTestManagers.h"

#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Makes a parentless row whose name doubles as its only detail line. The counter is captured as a
// pointer, so it must outlive the row; with null a click counts nothing.
ManagedEntryRow *entry(const QString &name, int *deletes = nullptr)
{
    return new ManagedEntryRow(name, QStringLiteral("pin"), {name}, std::nullopt, false, [deletes] {
        if (deletes)
            ++*deletes;
    });
}

} // namespace

TEST(ManagementSectionView, DividersStandBetweenRowsOnly)
{
    // A flag at position i says whether a line follows row i. In the last case the final id is
    // "c": "a" differs and gets a line, while the "c" at index 1 equals it and gets none, although
    // another row follows.
    const struct {
        QStringList ids;
        QList<bool> dividers;
    } cases[] = {
        {{}, {}},
        {{"a"}, {false}},
        {{"a", "b", "c"}, {true, true, false}},
        {{"a", "c", "c"}, {true, false, false}}, // compared by identity with the last one
    };
    for (const auto &c : cases)
        EXPECT_EQ(ManagementSectionView::dividersAfter(c.ids), c.dividers) << c.ids.join(u',').toStdString();

    ManagementSectionView section(QStringLiteral("Pinned Volumes"), QStringLiteral("pin.fill"),
                                  QStringLiteral("No Pinned Volumes"), QStringLiteral("Footer"));
    // isHidden() is asked instead of isVisible(), because the section is never shown and a child
    // of an unshown widget is never visible.
    EXPECT_FALSE(section.emptyState()->isHidden());
    EXPECT_EQ(section.emptyStateLabel()->text(), QStringLiteral("No Pinned Volumes"));
    EXPECT_EQ(section.footerLabel()->text(), QStringLiteral("Footer"));
    EXPECT_EQ(section.dividerCount(), 0);

    section.setRows({{QStringLiteral("a"), entry(QStringLiteral("A"))}});
    EXPECT_TRUE(section.emptyState()->isHidden());
    EXPECT_EQ(section.rowWidgets().size(), 1);
    EXPECT_EQ(section.dividerCount(), 0);

    // setRows replaces the list instead of adding to it: after the single row above, three new
    // ones give 3 widgets, not 4, and 2 dividers.
    section.setRows({{QStringLiteral("a"), entry(QStringLiteral("A"))},
                     {QStringLiteral("b"), entry(QStringLiteral("B"))},
                     {QStringLiteral("c"), entry(QStringLiteral("C"))}});
    EXPECT_EQ(section.rowWidgets().size(), 3);
    EXPECT_EQ(section.dividerCount(), 2);

    // Going back to an empty list must restore the empty state and drop the old dividers, not just
    // leave a bare section.
    section.setRows({});
    EXPECT_FALSE(section.emptyState()->isHidden());
    EXPECT_EQ(section.dividerCount(), 0);
}

TEST(ManagedEntryRow, RemoveOrProgress)
{
    int deletes = 0;
    // The name holds a "%1" and its own quotation marks, so a second substitution into the
    // accessible name would garble it. It has to come out unchanged.
    ManagedEntryRow row(QStringLiteral("Backup %1 “Disk”"), QStringLiteral("folder.badge.gearshape"),
                        {QStringLiteral("/Volumes/Backup"), QStringLiteral("Vol: 1234")}, std::nullopt, false,
                        [&deletes] { ++deletes; });
    ASSERT_NE(row.removeButton(), nullptr);
    EXPECT_EQ(row.progress(), nullptr);
    EXPECT_EQ(row.removeButton()->toolTip(), QStringLiteral("Remove"));
    EXPECT_EQ(row.removeButton()->accessibleName(), QStringLiteral("Remove “Backup %1 “Disk””"));
    EXPECT_EQ(row.nameLabel()->textFormat(), Qt::PlainText);
    row.removeButton()->click();
    EXPECT_EQ(deletes, 1);

    // With the removing flag set, the indicator takes the place of the button, so a running
    // removal cannot be started again from this row.
    ManagedEntryRow removing(QStringLiteral("Backup"), QStringLiteral("pin"), {}, std::nullopt, true,
                             [&deletes] { ++deletes; });
    EXPECT_EQ(removing.removeButton(), nullptr);
    ASSERT_NE(removing.progress(), nullptr);
    EXPECT_FALSE(removing.progress()->isHidden());
}

TEST(ManagedEntryRow, LongPathStaysOnOneLineAndLongNoteWraps)
{
    // The path is 9 + 40 + 6 + 40 = 95 characters, too long for one line of a row 320 pixels wide.
    const QString path = QStringLiteral("/Volumes/") + QString(40, u'a') + QStringLiteral("/deep/") + QString(40, u'b');
    const QString note = QStringLiteral("Not tracked by Larkspire, and this note goes on long enough that it "
                                        "cannot possibly fit on one line of a narrow settings window");
    ManagedEntryRow row(QStringLiteral("Archive"), QStringLiteral("folder.badge.questionmark"),
                        {path, QStringLiteral("Vol: 1234")}, note, false, {});
    row.resize(320, row.sizeHint().height());
    row.show();
    // Forces pending geometry through now, since both the shortened text and the wrapped height
    // depend on the final label widths.
    row.layout()->activate();
    ASSERT_EQ(row.detailLabels().size(), 2);
    ElidedLabel *detail = row.detailLabels().first();
    const QStringList lines = detail->displayedLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_NE(lines.first(), path);
    EXPECT_TRUE(lines.first().contains(u'…'));
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("/Vol"))); // shortened in the middle
    // The accessible name keeps the whole path, so a screen reader loses nothing to the
    // shortening.
    EXPECT_EQ(detail->accessibleName(), path);

    ASSERT_NE(row.noteLabel(), nullptr);
    EXPECT_TRUE(row.noteLabel()->wordWrap());
    EXPECT_EQ(row.noteLabel()->text(), note);
    // One and a half lines is the threshold: with a line height of 16 it is 24, which two lines
    // (32) pass and a single one does not.
    const int oneLine = row.noteLabel()->fontMetrics().height();
    EXPECT_GT(row.noteLabel()->height(), oneLine * 3 / 2);
    // A label that demanded its full text width would push the window's minimum size, and so the
    // row, beyond 320.
    EXPECT_LE(row.width(), 320);
}

TEST(ManagedVolumeRow, ShowsTheRecordAndRefreshesAfterRemoving)
{
    test::PopoverTestManagers managers;
    const ManagedVolumeInfo info{QStringLiteral("VOL-UUID"), QStringLiteral("DISK-UUID"), QStringLiteral("Photos")};
    int removed = 0;
    ManagedVolumeRow row(info, [&removed] { ++removed; }, managers.drives);
    EXPECT_EQ(row.name(), QStringLiteral("Photos"));
    EXPECT_EQ(row.iconName(), QStringLiteral("internaldrive"));
    ASSERT_EQ(row.detailLabels().size(), 2);
    EXPECT_EQ(row.detailLabels()[0]->text(), QStringLiteral("Vol: VOL-UUID"));
    EXPECT_EQ(row.detailLabels()[1]->text(), QStringLiteral("Disk: DISK-UUID"));
    EXPECT_EQ(row.noteLabel(), nullptr);
    // The baseline is read after the row is built, so only refreshes caused by the click are
    // counted.
    const int before = managers.drives.refreshes;
    row.removeButton()->click();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(managers.drives.refreshes, before + 1);
}

TEST(ManagementSettingsSymbols, EverySectionSymbolIsBundled)
{
    for (const char *name :
         {"gearshape", "hand.raised.slash", "app.badge.checkmark", "power", "checkmark.circle.fill", "moon.zzz",
          "lock", "network", "sunrise", "bell.badge", "externaldrive.badge.xmark",
          "externaldrive.badge.exclamationmark", "gauge.with.dots.needle.67percent", "exclamationmark.triangle.fill",
          "bolt.horizontal.circle", "arrow.triangle.2.circlepath", "clock.arrow.circlepath", "wifi", "sun.max",
          "doc.text.magnifyingglass", "stethoscope", "info.circle", "house.fill", "envelope.fill", "heart.fill",
          "arrow.down.circle.fill", "eye.slash.fill", "lock.shield.fill", "hand.raised.fill", "moon.zzz.fill",
          "pin.fill", "folder.badge.gearshape", "pin", "folder.badge.questionmark", "internaldrive",
          "checkmark.circle", "trash", "arrow.right.circle", "macwindow"}) {
        const QString symbol = QString::fromLatin1(name);
        ASSERT_TRUE(SymbolIcon::resourceForSymbol(symbol)) << name;
        const QImage image = SymbolIcon::symbol(symbol, 24, Qt::black).toImage();
        int inked = 0;
        // Counts each pixel that is not fully transparent, so soft edges count as ink too.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        // A blank picture gives 0 and fails here; a solid 24 by 24 block gives 576 and fails the
        // upper bound below.
        EXPECT_GT(inked, 24) << name;
        EXPECT_LT(inked, 24 * 24) << name;
    }
}
