// A shortened name tells its whole self in its tool tip; a whole one keeps
// only the help its owner gave it.

#include "Views/Components/ElidedLabel.h"

#include <QTextDocumentFragment>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString snapshotName = QStringLiteral("com.apple.os.update-9A3BA14E5B3173535C997BE5A057D5C689C29BEBD96FE8EAA2496572A6D70EC7");

/// The tool tip as a reader sees it.
QString toolTipAsRead(const ElidedLabel &label)
{
    const QString tip = label.toolTip();
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

} // namespace

TEST(ElidedLabel, AShortenedTextIsWholeInTheToolTipBesideTheHelpGiven)
{
    struct Case {
        const char *name;
        QString text;
        int lines;
        QString help;
        int width;
        bool shortened;
        QString expected;
    };
    const QString help = QStringLiteral("Another volume has the same UUID");
    const QList<Case> cases{
        {"whole, without help", QStringLiteral("Data"), 1, {}, 300, false, {}},
        {"whole, with help", QStringLiteral("Data"), 1, help, 300, false, help},
        {"shortened, without help", snapshotName, 1, {}, 120, true, snapshotName},
        {"shortened on its second line", snapshotName + u' ' + snapshotName, 2, {}, 120, true,
         snapshotName + u' ' + snapshotName},
        {"shortened, with help", snapshotName, 1, help, 120, true, snapshotName + QStringLiteral("\n\n") + help},
        {"shortened, with the whole text as help", snapshotName, 1, snapshotName, 120, true, snapshotName},
        {"shortened, with the whole text escaped as help", QStringLiteral("smb://nas.local/Tom & Jerry's Archive"), 1,
         QStringLiteral("smb://nas.local/Tom &amp; Jerry's Archive"), 80, true,
         QStringLiteral("smb://nas.local/Tom & Jerry's Archive")},
        {"markup-looking text stays text", QStringLiteral("<b>Backups</b> of the whole family since 2019"), 1, {},
         60, true, QStringLiteral("<b>Backups</b> of the whole family since 2019")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ElidedLabel label;
        label.setMaximumLines(c.lines);
        label.setText(c.text);
        label.setToolTip(c.help);
        label.resize(c.width, 60);
        label.show();
        EXPECT_EQ(label.isShortened(), c.shortened);
        EXPECT_EQ(toolTipAsRead(label).toStdString(), c.expected.toStdString());
    }
}

TEST(ElidedLabel, TheToolTipFollowsTheWidthAndTheText)
{
    ElidedLabel label;
    label.setText(snapshotName);
    label.resize(100, 30);
    label.show();
    EXPECT_EQ(toolTipAsRead(label).toStdString(), snapshotName.toStdString());

    // Wide enough again: nothing to tell.
    label.resize(label.sizeHint().width() + 10, 30);
    EXPECT_FALSE(label.isShortened());
    EXPECT_TRUE(label.toolTip().isEmpty());

    // Help given while shortened is kept and comes back alone once the text fits.
    label.resize(100, 30);
    label.setToolTip(QStringLiteral("Mounted read-only"));
    EXPECT_EQ(toolTipAsRead(label).toStdString(), (snapshotName + QStringLiteral("\n\nMounted read-only")).toStdString());
    label.setText(QStringLiteral("Data"));
    EXPECT_EQ(label.toolTip(), QStringLiteral("Mounted read-only"));
}

// On two lines a name wraps between its words; a word wider than a line is
// never broken inside ("Apple_APFS_Recov" / "ery"): the name is shortened
// there, and that line is its last.
TEST(ElidedLabel, ANameWrapsBetweenWordsAndIsShortenedRatherThanBrokenInsideOne)
{
    ElidedLabel label;
    label.setMaximumLines(2);
    const QFontMetrics metrics(label.font());
    const int room = metrics.horizontalAdvance(QStringLiteral("Apple_APFS")) + 4;
    struct Case {
        QString text;
        QStringList lines;
    };
    const QList<Case> cases{
        {QStringLiteral("Photo Library"), {QStringLiteral("Photo"), QStringLiteral("Library")}},
        {QStringLiteral("Apple_APFS_Recovery"), {QString()}},
        {QStringLiteral("Data Apple_APFS_Recovery"), {QStringLiteral("Data"), QString()}},
        {QStringLiteral("Apple_APFS_Recovery Data"), {QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        label.setText(c.text);
        const QStringList lines = label.linesForWidth(room);
        ASSERT_EQ(lines.size(), c.lines.size()) << lines.join(QStringLiteral(" / ")).toStdString();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_LE(metrics.horizontalAdvance(lines[i]), room) << lines[i].toStdString();
            if (c.lines[i].isEmpty()) {
                // Shortened: a start of the rest of the name, then the ellipsis.
                EXPECT_TRUE(lines[i].endsWith(u'…')) << lines[i].toStdString();
                EXPECT_TRUE(lines[i].startsWith(QStringLiteral("Apple_AP"))) << lines[i].toStdString();
            } else {
                EXPECT_EQ(lines[i], c.lines[i]);
            }
        }
    }
}
