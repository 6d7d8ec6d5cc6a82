#pragma once

#include <QString>

namespace larkspire {

/// The one error a Shortcuts action reports: a finished sentence in the user's
/// language, shown to the user as the action's error.
struct IntentFailure {
    QString message;

    /// What the automation client shows: the message itself.
    const QString &errorDescription() const { return message; }

    friend bool operator==(const IntentFailure &, const IntentFailure &) = default;
};

} // namespace larkspire
