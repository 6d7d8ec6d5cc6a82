// The unsafe custom mount rules box: naming, dividers, progress in place of
// the button, and the remove click.

#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Settings/UnsupportedCustomMountRulesView.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// The disk id is shared by all rules and saved entries here, so only the volume id can tell them
// apart.
const QString kDisk = QStringLiteral("7C1E2D4A-0000-4000-8000-00000000D15C");
const QString kNTFS = QStringLiteral("0A0B0C0D-1111-4222-8333-444455556666");
const QString kExt4 = QStringLiteral("1A1B1C1D-1111-4222-8333-444455556666");

// The identifier joins disk and volume id with a hyphen. Rules for different volumes therefore get
// different identifiers, which the removal test needs to mark just one of them.
FstabRules::CustomMountRule unsupportedRule(const QString &uuid, const QString &mountPoint, const QString &type)
{
    return {kDisk + "-" + uuid, uuid, mountPoint, type};
}

// The saved path is built from the name and differs from the mount points used in the rules, so a
// view that showed the entry's path instead of the rule's would fail.
VolumeCustomMountPoint saved(const QString &uuid, const QString &name)
{
    return {uuid, kDisk, name, "/Users/ann/Mounts/" + name, std::nullopt};
}

/// The rows, in the order shown.
QList<QWidget *> rows(const UnsupportedCustomMountRulesView &view)
{
    QList<QWidget *> result;
    const QWidget *list = view.findChild<QWidget *>("ruleList");
    // children() lists widgets in the order they were added to their parent, so this is the order
    // on screen as long as the view adds its rows from top to bottom. listOrder() reads the layout
    // itself. Dividers and the layout object are children too and are skipped by name.
    for (QObject *child : list->children()) {
        if (child->objectName() == QLatin1String("ruleRow"))
            result.append(static_cast<QWidget *>(child));
    }
    return result;
}

/// Object names of the list's widgets in layout order ("ruleRow", "ruleDivider").
QStringList listOrder(const UnsupportedCustomMountRulesView &view)
{
    const QWidget *list = view.findChild<QWidget *>("ruleList");
    QStringList order;
    // Each layout item must hold a widget: for a spacer or a nested layout, widget() can be null
    // and this line would crash. The view may therefore put only rows and dividers in the list.
    for (int i = 0; i < list->layout()->count(); ++i)
        order.append(list->layout()->itemAt(i)->widget()->objectName());
    return order;
}

// Reads a text whether the row shows it in a QLabel or an ElidedLabel, and expects the full text
// even where the label shortens it on screen. The name must exist in the row, since the second
// look-up is not checked for null.
QString text(QWidget *row, const char *name)
{
    if (auto *label = row->findChild<QLabel *>(name))
        return label->text();
    return row->findChild<ElidedLabel *>(name)->text();
}

} // namespace

TEST(UnsupportedCustomMountRulesView, NamesARuleByItsSavedEntryElseByItsMountPoint)
{
    const QList<FstabRules::CustomMountRule> rules{unsupportedRule(kNTFS, "/Volumes/Windows", "ntfs"),
                                                   unsupportedRule(kExt4, "/mnt/linux", "ext4")};
    // The first matching entry names the rule; another volume's entry does not.
    const QList<VolumeCustomMountPoint> entries{saved(kNTFS, "Windows Disk"), saved(kNTFS, "Later Duplicate"),
                                                saved("9A9B9C9D-1111-4222-8333-444455556666", "Other")};
    // The first rule matches two entries by volume id and takes Windows Disk, the earlier one. The
    // second matches none, as the remaining entry belongs to a third volume, and falls back to
    // /mnt/linux.
    UnsupportedCustomMountRulesView view(rules, entries, {}, {});
    const QList<QWidget *> shown = rows(view);
    ASSERT_EQ(shown.size(), 2);

    EXPECT_EQ(text(shown[0], "ruleName"), QStringLiteral("Windows Disk"));
    EXPECT_TRUE(shown[0]->findChild<QLabel *>("ruleName")->font().bold());
    // The entry supplies only the name; the path still comes from the rule.
    EXPECT_EQ(text(shown[0], "ruleMountPoint"), QStringLiteral("/Volumes/Windows"));
    EXPECT_EQ(text(shown[0], "ruleFileSystem"), QStringLiteral("File System: ntfs"));

    // No entry: the mount point stands as the name and again in the detail line.
    EXPECT_EQ(text(shown[1], "ruleName"), QStringLiteral("/mnt/linux"));
    EXPECT_TRUE(shown[1]->findChild<QLabel *>("ruleName")->font().bold());
    EXPECT_EQ(text(shown[1], "ruleMountPoint"), QStringLiteral("/mnt/linux"));

    // Read as one element each.
    EXPECT_EQ(shown[0]->findChild<QWidget *>("ruleTexts")->accessibleName(),
              QStringLiteral("Windows Disk, /Volumes/Windows, File System: ntfs"));
}

TEST(UnsupportedCustomMountRulesView, OneDividerBetweenTwoRulesNoneAfterTheLast)
{
    const auto first = unsupportedRule(kNTFS, "/Volumes/Windows", "ntfs");
    const auto second = unsupportedRule(kExt4, "/mnt/linux", "ext4");
    UnsupportedCustomMountRulesView two({first, second}, {}, {}, {});
    EXPECT_EQ(listOrder(two), (QStringList{"ruleRow", "ruleDivider", "ruleRow"}));

    UnsupportedCustomMountRulesView one({first}, {}, {}, {});
    EXPECT_EQ(listOrder(one), QStringList{"ruleRow"});

    // The list widget has to exist even without rules, because listOrder() uses it unchecked.
    UnsupportedCustomMountRulesView none({}, {}, {}, {});
    EXPECT_TRUE(listOrder(none).isEmpty());
}

TEST(UnsupportedCustomMountRulesView, OnlyTheRemovingRuleShowsProgress)
{
    const auto first = unsupportedRule(kNTFS, "/Volumes/Windows", "ntfs");
    const auto second = unsupportedRule(kExt4, "/mnt/linux", "ext4");
    // The third argument holds the identifiers of rules being removed. Only the first rule is in
    // it, so the second row must keep its button.
    UnsupportedCustomMountRulesView view({first, second}, {}, {first.identifier}, {});
    QList<QWidget *> shown = rows(view);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown[0]->findChild<ActivityIndicator *>("removeRuleProgress"), nullptr);
    EXPECT_EQ(shown[0]->findChild<QPushButton *>("removeRuleButton"), nullptr);
    ASSERT_NE(shown[1]->findChild<QPushButton *>("removeRuleButton"), nullptr);
    EXPECT_EQ(shown[1]->findChild<QPushButton *>("removeRuleButton")->text(), QStringLiteral("Remove Rule"));
    EXPECT_EQ(shown[1]->findChild<ActivityIndicator *>("removeRuleProgress"), nullptr);

    // The tab's next contents: the removal ended, the button is back.
    view.setContents({first, second}, {}, {});
    // The rows are looked up again because the pointers fetched before setContents() may no longer
    // be valid.
    shown = rows(view);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown[0]->findChild<QPushButton *>("removeRuleButton"), nullptr);
    // Counting over the whole view also finds an indicator left behind in a replaced row, which a
    // look into the current rows would miss.
    EXPECT_EQ(view.findChildren<ActivityIndicator *>().size(), 0);
    // New contents must replace the old rows; adding to them would give more than these three
    // items.
    EXPECT_EQ(listOrder(view), (QStringList{"ruleRow", "ruleDivider", "ruleRow"}));
}

TEST(UnsupportedCustomMountRulesView, TheButtonNamesItsRuleAndReportsTheClick)
{
    const auto first = unsupportedRule(kNTFS, "/Volumes/Windows", "ntfs");
    const auto second = unsupportedRule(kExt4, "/mnt/linux", "ext4");
    // The callback appends to this list by reference, so it is declared before the view and
    // outlives it.
    QList<FstabRules::CustomMountRule> clicked;
    UnsupportedCustomMountRulesView view({first, second}, {saved(kNTFS, "Windows Disk")}, {},
                                         [&](const FstabRules::CustomMountRule &r) { clicked.append(r); });
    view.show();
    const QList<QWidget *> shown = rows(view);
    auto *button = shown[0]->findChild<QPushButton *>("removeRuleButton");
    // All the buttons carry the same text, so the accessible name is what tells them apart. It
    // uses the name shown in the row: the saved one here, the mount point for the second rule.
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Remove “Windows Disk”"));
    EXPECT_EQ(shown[1]->findChild<QPushButton *>("removeRuleButton")->accessibleName(),
              QStringLiteral("Remove “/mnt/linux”"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Comparing the whole list also proves that one click is reported once, and with the clicked
    // row's rule.
    EXPECT_EQ(clicked, QList<FstabRules::CustomMountRule>{first});
}

TEST(UnsupportedCustomMountRulesView, NamesAndPathsArePlainText)
{
    // Markup is placed in all three texts that come from outside the view: the mount point, the
    // file system type and the saved name.
    const auto markup = unsupportedRule(kNTFS, "/Volumes/<i>Win</i>", "<u>ntfs</u>");
    UnsupportedCustomMountRulesView view({markup}, {saved(kNTFS, "<b>x</b>")}, {}, {});
    view.show();
    // value(0) gives nullptr for an empty list, so a missing row fails at the assertion below
    // instead of crashing.
    QWidget *row = rows(view).value(0);
    ASSERT_NE(row, nullptr);
    auto *name = row->findChild<QLabel *>("ruleName");
    // QLabel detects rich text by default and would show this name as a bold x. text() returns the
    // source either way, so the format has to be checked separately.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    EXPECT_EQ(name->text(), QStringLiteral("<b>x</b>"));
    EXPECT_EQ(text(row, "ruleMountPoint"), QStringLiteral("/Volumes/<i>Win</i>"));
    EXPECT_EQ(text(row, "ruleFileSystem"), QStringLiteral("File System: <u>ntfs</u>"));
    EXPECT_EQ(row->findChild<QPushButton *>("removeRuleButton")->accessibleName(),
              QStringLiteral("Remove “<b>x</b>”"));
    // Goes through every label in the view, so one added later without the plain text format fails
    // here, with its object name in the message.
    for (const QLabel *label : view.findChildren<QLabel *>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName());
}
