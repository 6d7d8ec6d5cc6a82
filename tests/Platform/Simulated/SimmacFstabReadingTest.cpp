// The simulated Mac reads /etc/fstab as the system's reader does: lines end at
// a line feed only, blanks are spaces and tabs, and a BOM is no blank.

#include "state/Mounting.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire::simmac;

// Each text goes through a real file and comes back from Mounting::readFstab; the number of
// entries found shows where it saw a line end.
TEST(SimmacFstabReading, OtherBreaksStayInsideTheirLine)
{
    const QByteArray uuid = "33333333-4444-5555-6666-777777777777";
    const QByteArray entry = "UUID=" + uuid + " none msdos rw,noauto";
    struct Case {
        const char *name;
        QByteArray text;
        // Either 0 or 1: the field checks in the loop run for exactly one entry.
        int entries;
    };
    // In the first three texts the break does not end the comment, so the entry after it is
    // swallowed and the count is 0. With CR LF the line feed ends the comment, and the CR before
    // the second one must not stick to "noauto". The last text has no final line feed, yet its
    // entry counts.
    const Case cases[] = {
        {"a comment holding CR", "# note\r" + entry + "\n", 0},
        {"a comment holding U+2028", "# note\xE2\x80\xA8" + entry + "\n", 0},
        {"a comment holding VT, FF and NEL", "# a\vb\fc\xC2\x85" + entry + "\n", 0},
        {"CR LF is one ending", "# note\r\n" + entry + "\r\n", 1},
        {"leading blanks", " \t" + entry + "\n", 1},
        {"a BOM before the first line", "\xEF\xBB\xBF" + entry + "\n", 0},
        {"a BOM before a comment, the entry after it", "\xEF\xBB\xBF# x\n" + entry, 1},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fstab"));
    for (const Case &c : cases) {
        QFile file(path);
        // The path is reused, so the file is truncated; the tail of a longer earlier text would
        // otherwise be read as well.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        const QList<FstabEntry> entries = Mounting::readFstab(path);
        // Fatal on a mismatch, because entries[0] is read below.
        ASSERT_EQ(entries.size(), c.entries) << c.name;
        if (c.entries == 1) {
            EXPECT_EQ(entries[0].uuid, QString::fromLatin1(uuid)) << c.name;
            EXPECT_EQ(entries[0].options, (QStringList{"rw", "noauto"})) << c.name;
        }
    }
}
