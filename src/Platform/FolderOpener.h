#pragma once

#include <QString>

namespace larkspire {

/// Shows a folder in the desktop's file manager, as the workspace opens a file
/// URL of a directory. Main thread.
class FolderOpener {
public:
    virtual ~FolderOpener() = default;

    /// Opens the folder at `path`, an absolute path as the Mac names it (a
    /// mount point); false when nothing took it.
    virtual bool openFolder(const QString &path) = 0;
};

} // namespace larkspire
