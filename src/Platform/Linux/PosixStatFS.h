#pragma once

#include "Platform/StatFS.h"

namespace larkspire {

/// statfs(2) of this machine, with error numbers translated to macOS numbering.
/// Linux's statfs names no mount source or mount point, so `mountedFrom` and
/// `mountedOn` stay empty; the type name is derived from the file-system magic.
class PosixStatFS : public StatFS {
public:
    StatFSResult statfs(const QString &path) override;
};

} // namespace larkspire
