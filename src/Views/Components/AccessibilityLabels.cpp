#include "Views/Components/AccessibilityLabels.h"

#include "Utilities/SymbolicText.h"

#include <QCoreApplication>

namespace larkspire::AccessibilityLabels {

QString action(Action action, const QString &name)
{
    QString format;
    switch (action) {
    case Action::eject:
        //: Accessibility label of the Eject button
        format = QCoreApplication::translate("AccessibilityLabels", "Eject “%1”");
        break;
    case Action::mount:
        //: Accessibility label of the Mount button
        format = QCoreApplication::translate("AccessibilityLabels", "Mount “%1”");
        break;
    case Action::unmount:
        //: Accessibility label of the Unmount button
        format = QCoreApplication::translate("AccessibilityLabels", "Unmount “%1”");
        break;
    case Action::edit:
        //: Accessibility label of the Edit button
        format = QCoreApplication::translate("AccessibilityLabels", "Edit “%1”");
        break;
    case Action::deleteItem:
        //: Accessibility label of the Delete button
        format = QCoreApplication::translate("AccessibilityLabels", "Delete “%1”");
        break;
    case Action::openInFinder:
        //: Accessibility label of the Open in File Manager button
        format = QCoreApplication::translate("AccessibilityLabels", "Open in File Manager “%1”");
        break;
    }
    return format.arg(name);
}

QString busyValue(bool isBusy)
{
    if (!isBusy)
        return QString();
    // Accessibility value while busy
    return SymbolicText::localized("AccessibilityLabels", "Accessibility Busy", "Busy");
}

} // namespace larkspire::AccessibilityLabels
