// The popover's own folder actions as the application wires them: every one
// names the folder of this machine, never the Mac's /Volumes/… path.

#include "Views/Main/MainView.h"

#include "Platform/DesktopServices.h"
#include "Platform/Platform.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

/// A desktop that opens every folder it is given and records it.
class FolderRecordingDesktop : public DesktopServices {
public:
    bool openURL(const QUrl &url) override
    {
        opened << url;
        return true;
    }
    QString terminalEmulator() const override { return {}; }
    bool startTerminal(const QString &, const QString &, QString *) override { return false; }
    QString applicationIcon(const QString &) const override { return {}; }
    QString runningApplicationIcon(qint64, const QString &) const override { return {}; }
    QList<QUrl> opened;
};

} // namespace

TEST(PopoverFolderActions, CopyPathCopiesTheFolderThatOpenFolderOpens)
{
    QTemporaryDir mac;
    PlatformScope scope(mac.path());
    FolderRecordingDesktop desktop;
    scope.platform().desktop = &desktop;
    ASSERT_TRUE(QDir().mkpath(mac.filePath(QStringLiteral("Volumes/EOS_DIGITAL"))));
    const PopoverServices services = MainView::defaultServices();
    const QString macPath = QStringLiteral("/Volumes/EOS_DIGITAL");

    QGuiApplication::clipboard()->clear();
    services.copyPath(macPath);
    services.revealInFileManager(macPath);

    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, mac.filePath(QStringLiteral("Volumes/EOS_DIGITAL")));
    EXPECT_TRUE(QFileInfo(copied).isDir());
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened.first().toLocalFile(), copied);

    // A folder of this machine outside the Mac's own folders stays as it is.
    services.copyPath(QStringLiteral("/home/ada/Mounts/Media"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("/home/ada/Mounts/Media"));
}
