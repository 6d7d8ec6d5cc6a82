/*
 * Runs a command line as administrator by one of two routes and reports through one future. The
 * AppleScript route starts osascript once and passes on its result. The sudo route loops in
 * SudoAttempts: ask gets a password, answered feeds it to sudo, and ran either finishes or asks
 * again. With the default seams, the dialog runs on the main thread and the program outside the
 * pool, so control moves between threads from step to step.
 */
#include "Utilities/PrivilegedShell.h"

#include "Platform/Platform.h"
#include "Platform/SystemInfo.h"
#include "Platform/SystemPaths.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Utilities/Shell.h"

#include <QCoreApplication>
#include <QPromise>
#include <memory>
#include <mutex>

namespace larkspire {
namespace {

// In seconds. The osascript limit includes the time the user spends at the system's prompt; the
// sudo limit starts only after the application's dialog has been answered.
constexpr double kAppleScriptTimeout = 300;
constexpr double kSudoTimeout = 60;
constexpr int kMaxPasswordTries = 3;
constexpr int kFirstSudoMacOS = 27;

// Guards installedDialog, which may be set on one thread while the main thread reads it.
std::mutex &dialogLock()
{
    static std::mutex lock;
    return lock;
}

// Touch this only with dialogLock held. It is empty until a dialog is installed.
PrivilegedShell::PasswordDialog &installedDialog()
{
    static PrivilegedShell::PasswordDialog dialog;
    return dialog;
}

// Falls back to the fixed system path when no platform is installed or it has no paths; sudoPath
// and shellPath do the same.
QString osascriptPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->osascript();
    return QStringLiteral("/usr/bin/osascript");
}

QString sudoPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->sudo();
    return QStringLiteral("/usr/bin/sudo");
}

QString shellPath()
{
    if (Platform::isInstalled() && Platform::current().paths)
        return Platform::current().paths->shell();
    return QStringLiteral("/bin/sh");
}

// Best effort: overwrite our copy of a secret before letting it go.
void wipe(QByteArray &bytes)
{
    bytes.fill('\0');
    bytes.clear();
}

void wipe(QString &text)
{
    text.fill(QChar(u'\0'));
    text.clear();
}

// Gives a cancelled dialog the form of AppleScript's own cancel error, number -128, so callers can
// treat both routes alike.
ProcessResult cancelResult()
{
    return ProcessResult{QString(), QStringLiteral("User canceled. (-128)"), 1, false};
}

ProcessResult incorrectPasswordResult()
{
    //: sudo failed three times
    return ProcessResult{QString(),
                         QCoreApplication::translate("PrivilegedShell", "Incorrect administrator password."), 1, false};
}

// The exit code alone can't decide this, since a failing command may also return 1; sudo's text on
// standard error tells them apart.
bool saysWrongPassword(const ProcessResult &result)
{
    const QString lower = result.stderr.toLower();
    return lower.contains(QLatin1String("incorrect password")) || lower.contains(QLatin1String("sorry, try again"));
}

/// One run of the sudo route: the dialog, then sudo, up to three times.
struct SudoAttempts : std::enable_shared_from_this<SudoAttempts> {
    QString command;
    QString prompt;
    PrivilegedShell::Runner runner;
    PrivilegedShell::PasswordAsker askPassword;
    std::shared_ptr<QPromise<ProcessResult>> promise;
    // Counts from 1. Wrong passwords on attempts 1 and 2 ask again; on attempt 3 the test 3 >= 3
    // ends the run.
    int attempt = 1;

    // Call once per run: the result has to be added before finish, as a finished promise accepts
    // no more.
    void finish(const ProcessResult &result)
    {
        promise->addResult(result);
        promise->finish();
    }

    void ask(bool retry)
    {
        // The callback shares ownership of this object. PrivilegedShell::run drops its own
        // reference on return, so without the capture the object could be gone before the answer
        // comes.
        auto self = shared_from_this();
        askPassword(prompt, retry, [self](std::optional<QString> password) { self->answered(std::move(password)); });
    }

    void answered(std::optional<QString> password)
    {
        if (!password) {
            finish(cancelResult());
            return;
        }
        // The newline ends the line that sudo -S reads as the password.
        auto input = std::make_shared<QByteArray>(password->toUtf8() + '\n');
        wipe(*password);
        auto self = shared_from_this();
        runner(sudoPath(), PrivilegedShell::sudoArguments(command), *input, kSudoTimeout,
               [self, input](const ProcessResult &result) {
                   wipe(*input);
                   self->ran(result);
               });
    }

    void ran(const ProcessResult &result)
    {
        // Checked before the text, so a successful command that happens to print one of the
        // password phrases is not run again. A time-out never counts as success.
        if (result.exitCode == 0 && !result.timedOut) {
            finish(result);
            return;
        }
        // Any other failure is handed on unchanged, because a new password would not cure it and a
        // retry could repeat the command's effects.
        if (!saysWrongPassword(result)) {
            finish(result);
            return;
        }
        if (attempt >= kMaxPasswordTries) {
            finish(incorrectPasswordResult());
            return;
        }
        ++attempt;
        ask(true);
    }
};

} // namespace

QString PrivilegedShell::escapedForAppleScript(const QString &text)
{
    QString escaped = text;
    // The order matters: a"b becomes a\"b. With quotes first, the added backslash would itself be
    // doubled and the quote would end the literal early.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return escaped;
}

QString PrivilegedShell::appleScript(const QString &command, const QString &prompt)
{
    // Escaping here serves the AppleScript literal only; any quoting the shell needs must already
    // be in the command.
    return QStringLiteral("do shell script \"") + escapedForAppleScript(command) + QStringLiteral("\" with prompt \"") +
           escapedForAppleScript(prompt) + QStringLiteral("\" with administrator privileges");
}

QStringList PrivilegedShell::sudoArguments(const QString &command)
{
    // -S: password from standard input; -k: no cached credentials; an empty
    // prompt keeps sudo's own prompt out of standard error.
    return {QStringLiteral("-S"), QStringLiteral("-k"), QStringLiteral("-p"), QString(), shellPath(),
            QStringLiteral("-c"), command};
}

QString PrivilegedShell::passwordDialogTitle()
{
    //: Title of Larkspire's own admin password prompt
    return QCoreApplication::translate("PrivilegedShell", "Administrator Password Needed");
}

QString PrivilegedShell::passwordDialogMessage(const QString &prompt, bool retry)
{
    if (!retry)
        return prompt;
    //: Admin password prompt retry
    return prompt + QStringLiteral("\n\n") +
           QCoreApplication::translate("PrivilegedShell", "The password was incorrect. Try again.");
}

// False without platform information, which selects the AppleScript route. Version 26 gives false,
// 27 true.
bool PrivilegedShell::usesSudo()
{
    return Platform::isInstalled() && Platform::current().info &&
           Platform::current().info->osMajorVersion >= kFirstSudoMacOS;
}

PrivilegedShell::Runner PrivilegedShell::defaultRunner()
{
    return [](const QString &executable, const QStringList &arguments, const std::optional<QByteArray> &input,
              double timeout, RunnerCompletion done) {
        // Outside the pool's slots: the install that waits for it is a pool task,
        // and the command may wait minutes for an administrator. In a process
        // group of its own: when the helper ends or is given up on, the shell
        // it started goes too, so nothing writes after the answer.
        Dispatch::outside(
            [executable, arguments, input = std::optional<QByteArray>(input), timeout, done = std::move(done)]() mutable {
                // Blocks this thread until the program ends or times out; the completion then runs
                // here too, not on the main thread.
                ProcessResult result = runProcessGroup(executable, arguments, input, timeout);
                if (input)
                    wipe(*input);
                done(result);
            },
            QoS::UserInitiated);
    };
}

void PrivilegedShell::setPasswordDialog(PasswordDialog dialog)
{
    std::lock_guard lock(dialogLock());
    installedDialog() = std::move(dialog);
}

PrivilegedShell::PasswordAsker PrivilegedShell::defaultPasswordAsker()
{
    return [](const QString &prompt, bool retry, PasswordCompletion done) {
        MainQueue::perform([prompt, retry, done = std::move(done)] {
            PasswordDialog dialog;
            {
                // Copies the dialog and releases the lock before showing it, so a prompt left open
                // does not block setPasswordDialog.
                std::lock_guard lock(dialogLock());
                dialog = installedDialog();
            }
            if (!dialog) {
                Log::shell().fault("No administrator password dialog is installed; the command does not run");
                done(std::nullopt);
                return;
            }
            // The completion runs on the main thread and starts sudo from there, so a runner that
            // blocks would freeze the interface; the default one returns at once.
            done(dialog(prompt, retry));
        });
    };
}

QFuture<ProcessResult> PrivilegedShell::run(const QString &command, const QString &prompt)
{
    return run(command, prompt, usesSudo(), defaultRunner(), defaultPasswordAsker());
}

QFuture<ProcessResult> PrivilegedShell::run(const QString &command, const QString &prompt, bool usesSudo,
                                            Runner runner, PasswordAsker askPassword)
{
    // Shared because QPromise can't be copied, while the std::function callbacks that capture it
    // must be copyable.
    auto promise = std::make_shared<QPromise<ProcessResult>>();
    QFuture<ProcessResult> future = promise->future();
    // Started before the runner is called, since a given runner may complete within the call.
    promise->start();

    if (!usesSudo) {
        runner(osascriptPath(), {QStringLiteral("-e"), appleScript(command, prompt)}, std::nullopt,
               kAppleScriptTimeout, [promise](const ProcessResult &result) {
                   promise->addResult(result);
                   promise->finish();
               });
        return future;
    }

    // Must be owned by a shared_ptr, or shared_from_this in ask would throw.
    auto attempts = std::make_shared<SudoAttempts>();
    attempts->command = command;
    attempts->prompt = prompt;
    attempts->runner = std::move(runner);
    attempts->askPassword = std::move(askPassword);
    attempts->promise = promise;
    // Comes after all fields are set: with seams that answer at once, the whole run can finish
    // inside this call.
    attempts->ask(false);
    return future;
}

} // namespace larkspire
