#pragma once

#include "Models/DiskModels.h"

#include <QList>
#include <QSet>
#include <QString>

namespace larkspire {

/// Disks already announced as failing SMART: each disk is announced once per
/// stretch of failing status.
struct SMARTAlertTracker {
    QSet<QString> announced;

    /// The failing disks not announced yet, in list order; they count as
    /// announced from now on. Disks that no longer fail, or are gone, are forgotten.
    QList<PhysicalDisk> newlyFailing(const QList<PhysicalDisk> &disks);

    friend bool operator==(const SMARTAlertTracker &, const SMARTAlertTracker &) = default;
};

} // namespace larkspire
