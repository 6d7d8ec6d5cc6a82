#pragma once

#include "Platform/AutomationAction.h"

#include <QList>

namespace larkspire {

/// The Shortcuts actions the automation endpoint offers, each turning its
/// outcome into the endpoint's reply.
namespace IntentCatalog {

/// The actions without a parameter, in the order the actions are listed.
QList<AutomationAction> automationActions();

} // namespace IntentCatalog
} // namespace larkspire
