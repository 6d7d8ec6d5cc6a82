/*
 * Tests two things: whether a folder counts as readable, and how the user is led to the place
 * where access is granted. The first part lists real entries in a temporary folder. The second
 * installs a fake desktop and a fake folder opener, which accept or refuse by a flag and record
 * what they were asked, so the fallback from settings link to folder to written advice shows in
 * their lists.
 */
#include "Platform/DesktopServices.h"
#include "Platform/FolderOpener.h"
#include "Platform/Platform.h"
#include "Utilities/FullDiskAccessChecker.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    // Opening for writing creates the file, which is all the test needs of it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The target is never created, so the link itself exists but leads nowhere.
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling")));

    struct Case {
        const char *what;
        QString path;
        bool granted;
    };
    // The empty folder is the telling case: a listing without entries must not be mistaken for one
    // that failed.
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

namespace {

/// A desktop that takes links or not, and notes which it was given.
class LinkTakingDesktop : public DesktopServices {
public:
    bool takesLinks = false;
    QList<QUrl> opened;

    bool openURL(const QUrl &url) override
    {
        // Noted before the answer, so refused links are counted too.
        opened << url;
        return takesLinks;
    }
    QString terminalEmulator() const override { return {}; }
    bool startTerminal(const QString &, const QString &, QString *) override { return false; }
    QString applicationIcon(const QString &) const override { return {}; }
    QString runningApplicationIcon(qint64, const QString &) const override { return {}; }
};

// The counterpart for folders: it records each path it is asked to open, then accepts or refuses
// by its flag.
class FolderTakingOpener : public FolderOpener {
public:
    bool takesFolders = false;
    QStringList opened;

    bool openFolder(const QString &path) override
    {
        opened << path;
        return takesFolders;
    }
};

} // namespace

TEST(FullDiskAccessSettings, ThePaneElseTheFolderTheCheckReadsElseWhatToDo)
{
    struct Case {
        const char *what;
        bool takesLinks;
        bool takesFolders;
        // The number of times the folder opener must be asked: 0 when the link was accepted,
        // otherwise 1.
        int foldersAsked;
        bool advised;
    };
    // In the first case the opener would accept a folder as well, yet it must not be asked, since
    // an accepted link ends the search.
    const Case cases[] = {
        {"a Mac: the settings pane", true, true, 0, false},
        {"a Linux desktop: the folder in the file manager", false, true, 1, false},
        {"nothing opens", false, false, 1, true},
    };
    QTemporaryDir mac;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Scope and fakes are made anew for each case, so the recorded lists start empty.
        PlatformScope scope(mac.path());
        LinkTakingDesktop desktop;
        desktop.takesLinks = c.takesLinks;
        FolderTakingOpener folders;
        folders.takesFolders = c.takesFolders;
        scope.platform().desktop = &desktop;
        scope.platform().folderOpener = &folders;

        const std::optional<QString> advice = FullDiskAccessChecker::openSystemSettings();
        // The link is tried first in all three cases. The count must hold before the list is
        // indexed.
        ASSERT_EQ(desktop.opened.size(), 1);
        EXPECT_EQ(desktop.opened[0], *FullDiskAccessChecker::settingsURL());
        EXPECT_EQ(folders.opened.size(), c.foldersAsked);
        if (c.foldersAsked) {
            EXPECT_EQ(folders.opened[0], QStringLiteral("/Library/Application Support/com.apple.TCC"));
        }
        // Advice is returned only when neither the link nor the folder could be opened; an empty
        // optional means that something was.
        ASSERT_EQ(advice.has_value(), c.advised);
        if (advice) {
            // It names the folder where it is on this machine, and what to do.
            EXPECT_TRUE(advice->contains(FullDiskAccessChecker::protectedFolder())) << qPrintable(*advice);
            EXPECT_TRUE(advice->contains(QLatin1String("chmod u+rx"))) << qPrintable(*advice);
        }
    }
}
