#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace larkspire {

/// What one external command produced. `exitCode` is absent when the command
/// never started (then `stderr` says why) and whenever its time-out expired.
/// A child ended by a signal reports 128 plus the signal number, as a shell does,
/// so that it never reads as a clean exit.
struct ProcessResult {
    QString stdout;
    QString stderr;
    std::optional<qint32> exitCode;
    bool timedOut = false;

    bool operator==(const ProcessResult &) const = default;
};

} // namespace larkspire
