/*
 * Tests for Full Disk Access by listing a guarded folder, and leads the user to the place where
 * access is granted. The check resolves the folder through the installed platform and walks its
 * entries. Opening the settings tries the pane first, then the folder, and returns a text only
 * when both fail, so an empty result means that something was opened.
 */
#include "Utilities/FullDiskAccessChecker.h"

#include "Platform/DesktopServices.h"
#include "Platform/FolderOpener.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Log.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace larkspire::FullDiskAccessChecker {

const std::optional<QUrl> &settingsURL()
{
    static const std::optional<QUrl> url = []() -> std::optional<QUrl> {
        // Strict mode makes a malformed address invalid instead of repairing it, which is what
        // gives the check below its meaning.
        const QUrl candidate(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"),
                             QUrl::StrictMode);
        if (!candidate.isValid())
            return std::nullopt;
        return candidate;
    }();
    return url;
}

QString protectedFolder()
{
    const QString macPath = QStringLiteral("/Library/Application Support/com.apple.TCC");
    // Without a platform, or one without paths, the macOS path is used as it stands.
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->resolve(macPath);
    return macPath;
}

bool canList(const QString &folder)
{
    // What the protection refuses is reading the entries, and that alone
    // answers: a folder whose bits allow reading may still refuse its listing.
    namespace fs = std::filesystem;
    // The error_code overloads report a refusal here instead of throwing, which is also why the
    // loop calls increment rather than ++.
    std::error_code error;
    fs::directory_iterator entry(fs::path(QFile::encodeName(folder).toStdString()), error);
    // The walk goes to the end because an error can also arise part way. An empty folder skips the
    // loop and counts as listable; a missing one has already set the error.
    while (!error && entry != fs::directory_iterator())
        entry.increment(error);
    return !error;
}

bool currentlyGranted() { return canList(protectedFolder()); }

std::optional<QString> openSystemSettings()
{
    Platform *platform = Platform::isInstalled() ? &Platform::current() : nullptr;
    const std::optional<QUrl> &url = settingsURL();
    if (url && platform && platform->desktop && platform->desktop->openURL(*url))
        return std::nullopt;
    const QString macFolder = QStringLiteral("/Library/Application Support/com.apple.TCC");
    // The opener is handed the macOS path, while the message below names the resolved folder.
    if (platform && platform->folderOpener && platform->folderOpener->openFolder(macFolder)) {
        Log::app().info("No Full Disk Access settings here; showed the folder the check reads");
        return std::nullopt;
    }
    const QString folder = protectedFolder();
    Log::app().error("Could not open the Full Disk Access settings nor the folder %{public}s", {folder});
    //: Shown when neither the Full Disk Access settings nor the folder it guards could be opened; %1 is that folder
    return QCoreApplication::translate("FullDiskAccessChecker",
                                       "Larkspire could not open the Full Disk Access settings nor the folder %1. On "
                                       "this system, Full Disk Access means that your user may read that folder: "
                                       "allow it in your file manager or with chmod u+rx, then check again.")
        .arg(folder);
}

} // namespace larkspire::FullDiskAccessChecker
