#include "Managers/CustomMountPointValidator.h"

#include "Managers/FstabRules.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Utilities/SymbolicText.h"

#include <QDir>

namespace larkspire {

QString CustomMountPointValidator::defaultHomeDirectory()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->homeDirectory();
    return QDir::homePath();
}

QString CustomMountPointValidator::normalizedPath(const QString &text, const QString &homeDirectory)
{
    QString path = text.trimmed();
    if (path == u'~' || path.startsWith(QLatin1String("~/")))
        path = homeDirectory + path.mid(1);
    if (!path.startsWith(u'/'))
        return path;
    // cleanPath resolves "." and ".." and drops the trailing "/", as a
    // standardised file URL does; the root stays "/".
    return QDir::cleanPath(path);
}

std::optional<QString> CustomMountPointValidator::pathRuleError(const QString &path)
{
    //: Custom mount point validation
    if (path.isEmpty())
        return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Empty Path",
                                       "Enter a folder for the mount point.");
    if (!path.startsWith(u'/'))
        return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Must Be Absolute",
                                       "The mount point must be a full path starting with “/”.");
    if (path == u'/')
        return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Cannot Be Root",
                                       "The mount point cannot be the root folder “/”.");
    if (FstabRules::containsUnsafeFstabCharacter(path))
        return SymbolicText::localized("CustomMountPointValidator", "Custom Mount Point Control Characters",
                                       "The folder or the volume holds a line break or another control "
                                       "character that /etc/fstab cannot hold.");
    return std::nullopt;
}

} // namespace larkspire
