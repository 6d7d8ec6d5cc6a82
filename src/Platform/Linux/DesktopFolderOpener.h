#pragma once

#include "Platform/FolderOpener.h"

#include <functional>

namespace larkspire {

/// Opens folders with the desktop's file manager (through the desktop's URL
/// handler for file URLs).
class DesktopFolderOpener : public FolderOpener {
public:
    /// Maps a Mac path to where it lies on this machine; empty: paths unchanged.
    using LocalPath = std::function<QString(const QString &macPath)>;

    explicit DesktopFolderOpener(LocalPath localPath = {});

    bool openFolder(const QString &path) override;

private:
    LocalPath m_localPath;
};

} // namespace larkspire
