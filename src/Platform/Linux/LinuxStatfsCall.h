#pragma once

#include "Platform/StatfsCall.h"

namespace larkspire {

/// statfs(2) on this machine, with the error number in macOS numbering and the
/// block counts in units of the fundamental block size, as macOS gives them.
class LinuxStatfsCall final : public StatfsCall {
public:
    Result statfs(const QString &path) override;
};

} // namespace larkspire
