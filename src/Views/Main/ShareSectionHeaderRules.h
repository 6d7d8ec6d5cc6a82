#pragma once

#include "Managers/NetworkMountManager.h"
#include "Models/NetworkShare.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

namespace larkspire {

class DriveManager;

/// When the share headers show their bulk buttons, and the one alert that
/// ends Eject All of the hand-connected shares.
namespace ShareSectionHeaderRules {

struct Button {
    bool isShown = false;
    /// Its operation runs (whoever started it): a progress face, disabled.
    bool isBusy = false;
    friend bool operator==(const Button &, const Button &) = default;
};

struct SavedButtons {
    Button mountAll;
    Button unmountAll;
    friend bool operator==(const SavedButtons &, const SavedButtons &) = default;
};

/// A button with nothing to act on disappears, but stays while its own operation runs.
SavedButtons savedButtons(const QList<NetworkShare> &shares, const QSet<QUuid> &mountedShareIDs,
                          bool isMountingSavedShares, bool isUnmountingSavedShares);

struct EjectReport {
    QString title;
    QString message;
    /// The shares a force choice unmounts; empty: a plain alert.
    QList<NetworkMountManager::ShareUnmountTarget> forceTargets;
};

/// Nothing for no failures; else "Eject Failed" naming the shares, then their
/// messages. `offerForce` false (a forced retry's report) never offers force.
std::optional<EjectReport> ejectReport(const QList<NetworkMountManager::ShareUnmountFailure> &failures,
                                       bool offerForce);

/// Publishes `ejectReport` on the inventory's alert; its force choice forces
/// the targets and reports their failures without a further offer.
void reportEjectFailures(const QList<NetworkMountManager::ShareUnmountFailure> &failures, bool offerForce,
                         NetworkMountManager &shares, DriveManager &drives);

} // namespace ShareSectionHeaderRules

} // namespace larkspire
