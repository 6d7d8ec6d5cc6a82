/*
 * Builds an AlertDialog on the stack for each request, runs it in a nested event loop and reads
 * the answer from it once that loop has ended, so the caller blocks until the dialog closes.
 */
#include "Views/Components/DialogAlertPresenter.h"

#include "Views/Components/AlertDialog.h"
#include "Views/Components/AlertIcons.h"

#include <QTimer>

namespace larkspire {

AlertAnswer DialogAlertPresenter::present(const AppAlert &alert)
{
    QIcon icon;
    QString description;
    if (alert.blocker) {
        icon = AlertIcons::icon(*alert.blocker);
        description = alert.blocker->displayName;
    }
    AlertDialog dialog(alert, icon, description, parentWindow);
    run(dialog);
    return dialog.answer();
}

int DialogAlertPresenter::ask(const QString &title, const QString &message, AppAlert::Style style,
                              const QStringList &buttons)
{
    AlertDialog dialog(title, message, style, buttons, parentWindow);
    run(dialog);
    return dialog.answer().button;
}

void DialogAlertPresenter::run(AlertDialog &dialog)
{
    if (onShown) {
        // Runs inside the dialog's own event loop, once it is shown.
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            if (onShown)
                onShown(dialog);
        });
    }
    // exec() makes a dialog application-modal unless a modality is already set, so this has to
    // come before it.
    if (parentWindow)
        dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
}

} // namespace larkspire
