#pragma once

#include <QByteArray>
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
    /// Standard output's bytes as the command wrote them: a property list
    /// carries its own encoding, and one odd name must not void the rest.
    /// (`stdout` is empty when the bytes are not valid UTF-8.)
    QByteArray stdoutData;

    /// The bytes to decode a property list from (`stdout` for a result made by hand).
    QByteArray outputBytes() const { return stdoutData.isEmpty() ? stdout.toUtf8() : stdoutData; }

    /// Compares what the command reported; `stdoutData` is the raw form of
    /// `stdout` and left out.
    bool operator==(const ProcessResult &other) const
    {
        return stdout == other.stdout && stderr == other.stderr && exitCode == other.exitCode
               && timedOut == other.timedOut;
    }
};

} // namespace larkspire
