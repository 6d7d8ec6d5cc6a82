#include "Utilities/FullDiskAccessChecker.h"

#include "Platform/DesktopServices.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Log.h"

#include <QFile>

#include <filesystem>
#include <system_error>

namespace larkspire::FullDiskAccessChecker {

const std::optional<QUrl> &settingsURL()
{
    static const std::optional<QUrl> url = []() -> std::optional<QUrl> {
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
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->resolve(macPath);
    return macPath;
}

bool canList(const QString &folder)
{
    // What the protection refuses is reading the entries, and that alone
    // answers: a folder whose bits allow reading may still refuse its listing.
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entry(fs::path(QFile::encodeName(folder).toStdString()), error);
    while (!error && entry != fs::directory_iterator())
        entry.increment(error);
    return !error;
}

bool currentlyGranted() { return canList(protectedFolder()); }

void openSystemSettings()
{
    const std::optional<QUrl> &url = settingsURL();
    if (!url)
        return;
    DesktopServices *desktop = Platform::isInstalled() ? Platform::current().desktop : nullptr;
    if (!desktop || !desktop->openURL(*url))
        Log::app().error("Could not open the Full Disk Access settings: %{public}s", {url->toString()});
}

} // namespace larkspire::FullDiskAccessChecker
