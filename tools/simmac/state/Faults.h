#pragma once

#include "state/StateStore.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace larkspire::simmac {

/// What a consumed fault asks of the call it caught.
struct FaultAction {
    int delayMs = 0;
    bool hang = false;
    std::optional<QString> failText;
    int exitCode = 1;
    bool toStdout = false;
    int status = 0;
    qint64 releaseCount = 0; // the state's count when the fault was taken
};

namespace Faults {

/// Finds the first fault for this call (tool, verb, and one of the call's
/// targets), uses up one of its calls and returns what it asks.
std::optional<FaultAction> take(const StateStore &store, const QString &tool, const QString &verb,
                                const QStringList &targets);

/// Waits out the delay, or hangs until `simmac fault DIR --release` (at most ten
/// minutes, so that a forgotten hang never outlives a test run for long). A
/// release ends every hang set before it, also for calls that take the fault
/// only after the release. A hang also ends once `stop` answers true; the
/// answer is then false, else true.
bool waitOut(const StateStore &store, const FaultAction &action, const std::function<bool()> &stop = {});

} // namespace Faults
} // namespace larkspire::simmac
