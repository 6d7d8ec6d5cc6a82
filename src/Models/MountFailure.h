#pragma once

#include <QString>

namespace larkspire {

/// Why a mount or unmount of one volume failed; `message` is what the user reads.
struct MountFailure {
    QString message;

    const QString &localizedDescription() const { return message; }
    friend bool operator==(const MountFailure &, const MountFailure &) = default;
};

} // namespace larkspire
