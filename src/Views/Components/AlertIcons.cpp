/*
 * Finds a picture for the process that blocks a volume, and returns a null icon when there is
 * none. The process kind picks the route: a system service gets a drawn symbol, while the others
 * go through the desktop services, whose answer is a text reference that fromReference turns into
 * an icon.
 */
#include "Views/Components/AlertIcons.h"

#include "Platform/DesktopServices.h"
#include "Platform/Platform.h"
#include "Views/Components/SymbolIcon.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

namespace larkspire::AlertIcons {
namespace {

// Null until a platform is installed, so callers have to test the result.
DesktopServices *desktop() { return Platform::isInstalled() ? Platform::current().desktop : nullptr; }

QIcon runningApplication(const BlockingProcess &blocker)
{
    DesktopServices *services = desktop();
    if (!services || !blocker.pid)
        return {};
    return fromReference(services->runningApplicationIcon(*blocker.pid, blocker.rawName));
}

} // namespace

QIcon fromReference(const QString &reference)
{
    if (reference.isEmpty())
        return {};
    if (QFileInfo(reference).isAbsolute()) {
        if (!QFileInfo(reference).isFile())
            return {};
        const QIcon icon(reference);
        // A QIcon made from a file that cannot be decoded is not null by itself. An icon that
        // lists no sizes is therefore rendered once at 32 pixels, and if that fails too, a truly
        // null icon is returned so that callers can fall back.
        return icon.availableSizes().isEmpty() && icon.pixmap(32).isNull() ? QIcon() : icon;
    }
    return QIcon::fromTheme(reference);
}

QString applicationName(const BlockingProcess &blocker)
{
    if (blocker.kind.bundlePath) {
        QString name = QFileInfo(*blocker.kind.bundlePath).fileName();
        if (name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
            name.chop(4);
        // A path ending in a slash has no file name, and a bare ".app" is empty once cut; both
        // fall back to the display name.
        if (!name.isEmpty())
            return name;
    }
    return blocker.displayName;
}

QIcon icon(const BlockingProcess &blocker)
{
    switch (blocker.kind.type) {
    case BlockingProcess::Kind::Type::system: {
        const auto resource = SymbolIcon::resourceForSymbol(blocker.kind.symbol);
        if (!resource)
            return {};
        // The colour is fixed into the pixmap, so an icon made before a palette change keeps the
        // old text colour.
        const QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
        return QIcon(SymbolIcon::pixmap(*resource, symbolSize, colour));
    }
    case BlockingProcess::Kind::Type::app: {
        if (DesktopServices *services = desktop()) {
            const QIcon installed = fromReference(services->applicationIcon(applicationName(blocker)));
            if (!installed.isNull())
                return installed;
        }
        return runningApplication(blocker);
    }
    case BlockingProcess::Kind::Type::unknown:
        return runningApplication(blocker);
    }
    return {};
}

} // namespace larkspire::AlertIcons
