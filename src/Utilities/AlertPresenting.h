#pragma once

#include "Utilities/AppAlert.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace larkspire {

/// What the user answered to a modal alert.
struct AlertAnswer {
    /// The answer to a password question.
    struct Password {
        QString password;
        bool remember = false;
        /// False when the alert offered no Forget box.
        bool forget = false;
    };

    /// 0 for the first button, 1 for the second; -1 when the alert was closed
    /// without a button.
    int button = -1;
    /// A rename alert's field, as typed (not trimmed); absent when the alert had
    /// no field.
    std::optional<QString> text;
    /// A locked-volume alert's fields; absent when the alert had no password field.
    std::optional<Password> password;

    bool isFirstButton() const { return button == 0; }
};

/// Shows modal alerts. The application shows dialogs; tests answer in their place.
/// Main thread only.
class AlertPresenting {
public:
    virtual ~AlertPresenting() = default;

    /// Shows `alert` with what its kind offers, brings the application forward,
    /// and returns once the user has answered. Runs none of the alert's callbacks.
    virtual AlertAnswer present(const AppAlert &alert) = 0;

    /// A question with `buttons` in order; returns the chosen button's index,
    /// -1 when the alert was closed without one.
    virtual int ask(const QString &title, const QString &message, AppAlert::Style style,
                    const QStringList &buttons) = 0;
};

} // namespace larkspire
