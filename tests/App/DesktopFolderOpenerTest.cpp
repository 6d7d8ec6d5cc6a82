// The desktop opener acts through the GUI's URL handling, so its test lives
// with the tests that get a GUI application object.
#include "Platform/Linux/DesktopFolderOpener.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// Receives the file URLs the desktop would open, instead of a file manager.
class FileURLCatcher : public QObject {
    Q_OBJECT
public:
    FileURLCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileURLCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

TEST(DesktopFolderOpener, OpensTheFolderWhereTheMacPathLies)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Volumes/Photos")));
    FileURLCatcher catcher;
    DesktopFolderOpener opener([&root](const QString &macPath) { return root.path() + macPath; });

    EXPECT_TRUE(opener.openFolder(QStringLiteral("/Volumes/Photos")));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened.first(), QUrl::fromLocalFile(root.path() + QStringLiteral("/Volumes/Photos")));
}

TEST(DesktopFolderOpener, OpensNothingButFolders)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QFile file(root.filePath(QStringLiteral("script.command")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    FileURLCatcher catcher;
    DesktopFolderOpener opener;
    EXPECT_FALSE(opener.openFolder(root.filePath(QStringLiteral("script.command"))));
    EXPECT_FALSE(opener.openFolder(root.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(opener.openFolder(QString()));
    EXPECT_TRUE(catcher.opened.isEmpty());
}

} // namespace

#include "DesktopFolderOpenerTest.moc"
