#pragma once

#include "Models/DiskModels.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace larkspire {

/// One volume as Shortcuts names it: a snapshot made when the entity was, found
/// again by its identifier when an action runs.
struct VolumeEntity {
    /// "volume-uuid:UUID:name" or the bare name (see `VolumeIntentPlanner::identifier`).
    QString id;
    std::optional<QString> subtitle;
    bool isMounted = false;
    std::optional<QString> mountPoint;

    /// The entity of `current` under the identifier given, which is kept as it is.
    VolumeEntity(const QString &id, const Volume &current);
    /// An entity for an identifier that matches no current volume.
    static VolumeEntity placeholder(const QString &id);

    /// The name part of the identifier, shown as it stands.
    QString title() const;
    /// Size, device and mount point, each trimmed of spaces and tabs, the blank
    /// ones left out, joined by " · "; absent when none is left.
    static std::optional<QString> subtitleFor(const Volume &volume);

    /// The form that crosses the automation bus: "id", "title", "subtitle",
    /// "isMounted", "mountPoint"; absent fields are left out.
    QVariantMap toVariantMap() const;

    friend bool operator==(const VolumeEntity &, const VolumeEntity &) = default;

private:
    explicit VolumeEntity(const QString &id) : id(id) {}
};

} // namespace larkspire
