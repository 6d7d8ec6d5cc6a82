#include "Utilities/FullDiskAccessChecker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

// The answer comes from listing the folder: what cannot be listed, whatever
// it is, counts as not granted.
TEST(FullDiskAccessChecker, OnlyAFolderThatListsCountsAsGranted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("empty"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("full/inner"));
    QFile file(dir.filePath("full/a file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling")));

    struct Case {
        const char *what;
        QString path;
        bool granted;
    };
    const Case cases[] = {
        {"empty folder", dir.filePath("empty"), true},
        {"folder with entries", dir.filePath("full"), true},
        {"missing folder", dir.filePath("missing"), false},
        {"a file", dir.filePath("full/a file"), false},
        {"a link to nothing", dir.filePath("dangling"), false},
        {"no path", QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FullDiskAccessChecker::canList(c.path), c.granted) << c.what;
}
