#include "Utilities/FullDiskAccessChecker.h"

#include "Platform/DesktopServices.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Log.h"

#include <QDir>
#include <QFileInfo>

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
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    // Reading the entries is what the protection refuses; the answer itself is not needed.
    QDir dir(folder);
    dir.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    (void)dir.entryList();
    return QDir(folder).isReadable();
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
