#pragma once

#include "Models/ProcessResult.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class ProcessHandle;

/// Receives the started process right after launch, before any waiting, so that
/// a caller can stop a long run later.
using ProcessLaunchCallback = std::function<void(const std::shared_ptr<ProcessHandle> &)>;

/// Runs one program without a shell and blocks until it ends or is stopped.
///
/// Standard input is `input` through a pipe, or the null device when absent.
/// Output goes to two new temporary files (never pipes), whose names are
/// removed as soon as they are open; they are read through the open files after
/// the child ended. After `timeout` seconds the child
/// gets SIGTERM, 2 seconds later SIGKILL; the result then has `timedOut` set and
/// no exit code. Never throws: a failure to start is a result whose `stderr`
/// says why. Never call it on the main thread. On a pool thread, a child that
/// still runs after a second no longer holds the task's slot (while fewer such
/// runs than slots wait).
ProcessResult runProcess(const QString &executable, const QStringList &arguments,
                         const std::optional<QByteArray> &input, double timeout,
                         const ProcessLaunchCallback &onLaunch = {});

/// `runProcess` for a command that may run long or hang (a verification, an
/// NFS mount, a share unmount): on a pool thread the task gives its slot back
/// before the child starts, so the child runs outside the slots whatever their
/// number.
ProcessResult runLongProcess(const QString &executable, const QStringList &arguments,
                             const std::optional<QByteArray> &input, double timeout,
                             const ProcessLaunchCallback &onLaunch = {});

/// `runProcess` for a command whose children must never outlive it (the
/// privileged command): the program leads a process group of its own, and
/// when it ends, is killed from outside or is given up on at its time-out,
/// every process left in that group is killed before this returns.
ProcessResult runProcessGroup(const QString &executable, const QStringList &arguments,
                              const std::optional<QByteArray> &input, double timeout,
                              const ProcessLaunchCallback &onLaunch = {});

/// Removes the output files that runs of this user killed before they could
/// remove them left in `directory` (empty: the platform's temporary folder);
/// another user's files and anything that is no plain file stay. The number
/// removed. Called once at start.
int removeLeftoverProcessOutputFiles(const QString &directory = QString());

/// The password part of a URL's user information ("smb://bob:pw@nas" matches
/// "smb://bob:pw@"; group 1 keeps scheme, slashes and user name).
const QRegularExpression &urlPasswordRegex();
/// `text` with every URL password replaced by "***" (each match becomes "$1***@"),
/// for mount sources and command errors shown to the user or logged.
QString redactingURLPasswords(const QString &text);

/// The arguments as they may appear in a log: the element after a password flag
/// becomes "***", and passwords inside URLs become "***".
QStringList redactedArguments(const QStringList &arguments);

} // namespace larkspire
