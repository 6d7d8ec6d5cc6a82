#pragma once

#include <QString>

namespace larkspire {

/// Why an eject of one disk failed or was refused; `message` is what the user reads.
struct DiskOperationError {
    QString message;

    const QString &localizedDescription() const { return message; }
    friend bool operator==(const DiskOperationError &, const DiskOperationError &) = default;
};

} // namespace larkspire
