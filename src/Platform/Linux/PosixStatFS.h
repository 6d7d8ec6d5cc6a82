#pragma once

#include "Platform/StatFS.h"

namespace larkspire {

/// statfs(2) of this machine, with error numbers translated to macOS numbering.
class PosixStatFS : public StatFS {
public:
    StatFSResult statfs(const QString &path) override;
};

} // namespace larkspire
