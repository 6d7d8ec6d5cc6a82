#pragma once

#include "Intents/IntentFailure.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <variant>

namespace larkspire {

/// What a Shortcuts action hands back when it succeeds: a dialog, a value, or both.
struct IntentResult {
    /// The finished sentence shown to the user; absent for the queries.
    std::optional<QString> dialog;
    /// The action's value (a mount point, a list, a Boolean); invalid when it has none.
    QVariant value;

    static IntentResult result(const QString &dialog) { return {dialog, {}}; }
    static IntentResult result(const QVariant &value, const QString &dialog) { return {dialog, value}; }
    static IntentResult valueOnly(const QVariant &value) { return {std::nullopt, value}; }

    friend bool operator==(const IntentResult &, const IntentResult &) = default;
};

/// How one run of an action ended.
using IntentOutcome = std::variant<IntentResult, IntentFailure>;
/// Receives the outcome of an action's `perform`, once, on the main thread.
using IntentCompletion = std::function<void(const IntentOutcome &outcome)>;

} // namespace larkspire
