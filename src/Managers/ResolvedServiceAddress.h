#pragma once

#include <QString>

namespace larkspire {

/// Where a resolved service lives.
struct ResolvedServiceAddress {
    /// The host as reported, usually with a trailing dot (outside input).
    QString hostTarget;
    /// In host byte order.
    int port = 0;

    bool operator==(const ResolvedServiceAddress &) const = default;
};

} // namespace larkspire
