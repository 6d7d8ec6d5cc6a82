#pragma once

#include "Utilities/AlertPresenting.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace larkspire {

class AlertDialog;

/// Shows alerts as modal `AlertDialog`s, with the blocking process's icon.
class DialogAlertPresenter : public AlertPresenting {
public:
    AlertAnswer present(const AppAlert &alert) override;
    int ask(const QString &title, const QString &message, AppAlert::Style style, const QStringList &buttons) override;

    /// Called with each dialog once it is on screen (tests answer it here).
    std::function<void(AlertDialog &)> onShown;
    /// When set, dialogs are modal to this window only; otherwise to the application.
    QPointer<QWidget> parentWindow;

private:
    void run(AlertDialog &dialog);
};

} // namespace larkspire
