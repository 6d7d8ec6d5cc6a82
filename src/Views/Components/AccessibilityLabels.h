#pragma once

#include <QString>

namespace larkspire {

/// Accessibility texts of the popover's and the Settings window's row buttons.
namespace AccessibilityLabels {

/// The six row-button kinds.
enum class Action { eject, mount, unmount, edit, deleteItem, openInFinder };

/// The label of a row button naming its item: "Eject “Backup”". The name is
/// filled in as given (outside text: no markup is interpreted).
QString action(Action action, const QString &name);

/// The accessibility value of a control that shows a progress indicator while
/// its operation runs: "Busy" while busy, the empty text otherwise.
QString busyValue(bool isBusy);

} // namespace AccessibilityLabels
} // namespace larkspire
