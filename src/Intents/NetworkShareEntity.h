#pragma once

#include "Models/NetworkShare.h"

#include <QString>
#include <QUuid>
#include <QVariantMap>
#include <optional>

namespace larkspire {

/// One saved network share as Shortcuts names it, identified by the share's UUID.
struct NetworkShareEntity {
    QUuid id;
    QString name;
    QString server;
    /// True exactly when a mount point is present.
    bool isMounted = false;
    std::optional<QString> mountPoint;

    /// The mount point is trimmed and kept only when something is left.
    NetworkShareEntity(const NetworkShare &share, const std::optional<QString> &mountPoint);

    /// The form that crosses the automation bus: "id" (the UUID without
    /// braces), "title" (the name), "subtitle" (the server), "isMounted" and,
    /// when present, "mountPoint".
    QVariantMap toVariantMap() const;

    friend bool operator==(const NetworkShareEntity &, const NetworkShareEntity &) = default;
};

} // namespace larkspire
