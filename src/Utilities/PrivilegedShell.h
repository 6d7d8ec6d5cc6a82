#pragma once

#include "Models/ProcessResult.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace larkspire {

/// Runs one shell command line with administrator rights. Up to macOS 26 the
/// system's own prompt of an AppleScript "do shell script … with administrator
/// privileges"; from macOS 27 the application's own password dialog and sudo,
/// with the password on sudo's standard input only and up to three tries.
namespace PrivilegedShell {

using RunnerCompletion = std::function<void(const ProcessResult &result)>;
/// Runs a program (path, arguments, standard input, time-out in seconds) and
/// hands its result to the completion, from any thread.
using Runner = std::function<void(const QString &executable, const QStringList &arguments,
                                  const std::optional<QByteArray> &input, double timeout, RunnerCompletion done)>;

using PasswordCompletion = std::function<void(std::optional<QString> password)>;
/// Asks for the administrator password (`retry`: the previous one was wrong)
/// and hands over the typed text, or absent when the user cancelled.
using PasswordAsker = std::function<void(const QString &prompt, bool retry, PasswordCompletion done)>;

/// The application's modal password dialog. Runs on the main thread; returns
/// the typed text (empty when nothing was typed) or absent for a cancel. It
/// clears its field after reading it.
using PasswordDialog = std::function<std::optional<QString>(const QString &prompt, bool retry)>;

/// Runs `command` by the route of the installed platform's macOS version, with
/// the default runner and password asker. The future finishes once the command
/// has run or the user cancelled; it never fails.
QFuture<ProcessResult> run(const QString &command, const QString &prompt);

/// The same with the route and both seams given.
QFuture<ProcessResult> run(const QString &command, const QString &prompt, bool usesSudo, Runner runner,
                           PasswordAsker askPassword);

/// True on macOS 27 and later.
bool usesSudo();

/// Runs the program through the command runner on the global pool.
Runner defaultRunner();
/// Shows the installed password dialog on the main thread.
PasswordAsker defaultPasswordAsker();
/// Installs the application's dialog; the user-interface layer does this at
/// start-up. Without one the sudo route ends as cancelled (and says so in the log).
void setPasswordDialog(PasswordDialog dialog);

/// "Administrator Password Needed".
QString passwordDialogTitle();
/// The prompt; on a retry followed by two newlines and the sentence saying the
/// password was incorrect.
QString passwordDialogMessage(const QString &prompt, bool retry);

/// `text` escaped for an AppleScript string literal: backslashes doubled first,
/// then double quotes preceded by a backslash.
QString escapedForAppleScript(const QString &text);
/// "do shell script \"…\" with prompt \"…\" with administrator privileges".
QString appleScript(const QString &command, const QString &prompt);
/// "-S", "-k", "-p", "", the shell, "-c" and the command line.
QStringList sudoArguments(const QString &command);

} // namespace PrivilegedShell
} // namespace larkspire
