#pragma once

#include "Platform/AutomationAction.h"

#include <QList>

namespace larkspire {

/// The Shortcuts actions the automation endpoint offers, each turning its
/// outcome into the endpoint's reply, and the four entity queries beside them.
namespace IntentCatalog {

/// The titles of the queries: the volumes a shortcut is offered (after a
/// refresh), the entities of stored volume identifiers, and the same for the
/// saved shares (by UUID text).
inline const QString volumeOptions = QStringLiteral("Volume Options");
inline const QString resolveVolumes = QStringLiteral("Resolve Volumes");
inline const QString shareOptions = QStringLiteral("Share Options");
inline const QString resolveShares = QStringLiteral("Resolve Shares");

/// The actions in the order they are listed, then the queries.
QList<AutomationAction> automationActions();

} // namespace IntentCatalog
} // namespace larkspire
