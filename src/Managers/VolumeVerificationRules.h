#pragma once

#include "Models/ProcessResult.h"
#include "Utilities/AppAlert.h"

#include <QString>
#include <optional>

namespace larkspire {

/// Turns a finished `diskutil verifyVolume` into the alert that ends it.
namespace VolumeVerificationRules {

/// Why a verification failed, the first that applies.
enum class FailureKind { damaged, busy, unsupported, notMounted, permissionDenied, unknown };

struct Outcome {
    QString title;
    QString message;
    AppAlert::Style style = AppAlert::Style::warning;

    friend bool operator==(const Outcome &, const Outcome &) = default;
};

Outcome outcome(const ProcessResult &result, const QString &volumeName, const std::optional<QString> &fileSystemType);
FailureKind failureKind(const ProcessResult &result, const std::optional<QString> &fileSystemType);
/// The last non-empty line of standard error, else of standard output, for the log.
std::optional<QString> failureDetail(const ProcessResult &result);

} // namespace VolumeVerificationRules

} // namespace larkspire
