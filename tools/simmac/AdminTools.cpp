/*
 * Imitates osascript, sudo and chown for the simulated Mac. Each entry point takes its arguments
 * from a ToolContext, lets a planned fault act first and returns the exit code. The osascript one
 * accepts a single exact script form and runs its command through /bin/sh; the sudo one checks a
 * password from standard input and then replaces its own process with the command; the chown one
 * only checks that the files exist. None of them gains rights beyond those of the calling user.
 */
#include "Tools.h"

#include "ToolContext.h"

#include "state/Secrets.h"

#include <QFileInfo>
#include <QProcess>

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace larkspire::simmac {
namespace {

// Reads one AppleScript string literal starting at `pos` (at its opening quote)
// and undoes its escaping. Only \\ and \" are accepted inside: that is all the
// app ever writes, and anything else is refused rather than guessed at.
std::optional<QString> readLiteral(const QString &script, qsizetype &pos)
{
    // On success `pos` ends just past the closing quote, where the next part of the script is
    // expected. On failure it may stand anywhere inside the literal, so callers give up at once.
    if (pos >= script.size() || script[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < script.size(); ++pos) {
        const QChar c = script[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c == u'\\') {
            if (pos + 1 >= script.size())
                return std::nullopt;
            const QChar next = script[pos + 1];
            // The script text "a\"b" reads as a"b, while "a\nb" written with a backslash and an n
            // is refused.
            if (next != u'\\' && next != u'"')
                return std::nullopt;
            out += next;
            ++pos;
            continue;
        }
        out += c;
    }
    // The text ended before a closing quote.
    return std::nullopt;
}

bool expect(const QString &script, qsizetype &pos, QLatin1String text)
{
    // mid() stops at the end of the script, so a remainder that is too short simply fails to
    // match. `pos` moves only on a match, which lets a caller try an optional part and go on from
    // the same place.
    if (script.mid(pos, text.size()) != text)
        return false;
    pos += text.size();
    return true;
}

struct ShellScript {
    // Already unescaped, ready to be handed to the shell.
    QString command;
    QString prompt;
};

// The one form the simulated osascript runs:
//   do shell script "<command>" [with prompt "<prompt>"] with administrator privileges
std::optional<ShellScript> parseScript(const QString &script)
{
    qsizetype pos = 0;
    ShellScript out;
    if (!expect(script, pos, QLatin1String("do shell script ")))
        return std::nullopt;
    auto command = readLiteral(script, pos);
    if (!command)
        return std::nullopt;
    out.command = *command;
    // The prompt is optional: without it `pos` stays put and the next check starts from the same
    // character.
    if (expect(script, pos, QLatin1String(" with prompt "))) {
        auto prompt = readLiteral(script, pos);
        if (!prompt)
            return std::nullopt;
        out.prompt = *prompt;
    }
    // The whole script must be used up; even a trailing space or line break makes it invalid.
    if (!expect(script, pos, QLatin1String(" with administrator privileges")) || pos != script.size())
        return std::nullopt;
    return out;
}

// do shell script hands back text with its last line break removed and the
// others turned into carriage returns.
QString scriptText(QByteArray bytes)
{
    // Only one line break is dropped: "a\nb\n" becomes "a\rb", and "a\n\n" becomes "a\r".
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    QString text = QString::fromUtf8(bytes);
    text.replace(u'\n', u'\r');
    return text;
}

// Reads one line of the password from standard input, byte by byte so that
// what follows stays for the command.
std::optional<QByteArray> readLine()
{
    QByteArray line;
    for (;;) {
        char c;
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        // A signal that interrupts the read is not the end of input, so the read is repeated.
        if (n < 0 && errno == EINTR)
            continue;
        // At the end of input, or on an error, a line without its line break still counts if it
        // has any bytes. An empty line that does end in a line break is returned as an empty
        // password, not as missing input.
        if (n <= 0)
            return line.isEmpty() ? std::nullopt : std::optional<QByteArray>(line);
        if (c == '\n')
            return line;
        line.append(c);
    }
}

} // namespace

int runOsascript(ToolContext &ctx)
{
    const QStringList &args = ctx.args();
    // value() gives an empty string when the argument is missing, so the messages below can use
    // its length before the arguments are checked.
    const QString script = args.value(1);
    // The fault is taken by hand here, not through applyFault() as in the other two tools, because
    // status -128 has a message of its own.
    const auto fault = Faults::take(ctx.store(), ctx.tool(), QString(), args);
    if (fault) {
        Faults::waitOut(ctx.store(), *fault);
        if (fault->status == -128) {
            ctx.err(QStringLiteral("0:%1: execution error: User canceled. (-128)\n").arg(script.size()));
            return 1;
        }
        // A fault with neither that status nor a text only delays: after the wait the script runs
        // as usual.
        if (fault->failText) {
            ctx.err(*fault->failText + u'\n');
            return fault->exitCode;
        }
    }
    // The size is tested before args[0] is read, so a call without arguments ends in the syntax
    // error below.
    const auto parsed = args.size() == 2 && args[0] == QLatin1String("-e") ? parseScript(script) : std::nullopt;
    if (!parsed) {
        ctx.err(QStringLiteral("0:%1: syntax error: this osascript runs only "
                               "'do shell script \"…\" with prompt \"…\" with administrator privileges'. (-2741)\n")
                    .arg(script.size()));
        return 1;
    }
    QProcess shell;
    // The streams stay apart because standard output becomes the result and standard error the
    // text of an error message.
    shell.setProcessChannelMode(QProcess::SeparateChannels);
    // With the null device as input, the command can neither wait for nor use up what was sent to
    // this tool.
    shell.setStandardInputFile(QProcess::nullDevice());
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), parsed->command});
    if (!shell.waitForStarted(-1)) {
        ctx.err(QStringLiteral("0:%1: execution error: sh: %2 (127)\n").arg(QString::number(script.size()), shell.errorString()));
        return 1;
    }
    shell.waitForFinished(-1);
    const QByteArray out = shell.readAllStandardOutput();
    const QByteArray err = shell.readAllStandardError();
    // A shell that was killed has no meaningful exit code, so it counts as status 1.
    const int status = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : 1;
    if (status != 0) {
        QString message = scriptText(err);
        if (message.isEmpty())
            message = QStringLiteral("The command exited with a non-zero status.");
        // The command's status shows only in the message: exit 3 with "no" on standard error
        // prints "no (3)", while this tool itself returns 1. Passing all values in one arg() call
        // keeps a "%3" inside the command's text from being replaced.
        ctx.err(QStringLiteral("0:%1: execution error: %2 (%3)\n").arg(QString::number(script.size()), message, QString::number(status)));
        return 1;
    }
    ctx.out(scriptText(out) + u'\n');
    return 0;
}

int runSudo(ToolContext &ctx)
{
    QStringList args = ctx.args();
    if (auto code = ctx.applyFault(QString()))
        return *code;
    bool fromStdin = false;
    QString prompt = QStringLiteral("Password:");
    // Options end at "--" or at the first argument without a dash; the rest is the command, whose
    // own options stay untouched. Each option must stand alone, and -k is accepted without effect.
    // A -p with nothing after it falls through to the usage error.
    while (!args.isEmpty() && args[0].startsWith(u'-')) {
        const QString opt = args.takeFirst();
        if (opt == QLatin1String("--"))
            break;
        if (opt == QLatin1String("-S"))
            fromStdin = true;
        else if (opt == QLatin1String("-k"))
            continue;
        else if (opt == QLatin1String("-p") && !args.isEmpty())
            prompt = args.takeFirst();
        else {
            ctx.err(QStringLiteral("usage: sudo [-Sk] [-p prompt] command [arg ...]\n"));
            return 1;
        }
    }
    if (args.isEmpty()) {
        ctx.err(QStringLiteral("usage: sudo [-Sk] [-p prompt] command [arg ...]\n"));
        return 1;
    }
    if (!fromStdin) {
        ctx.err(QStringLiteral("sudo: a terminal is required to read the password; either use the -S option to read "
                               "from standard input or configure an askpass helper\nsudo: a password is required\n"));
        return 1;
    }
    auto s = ctx.readState();
    if (!s)
        return 70;
    int wrong = 0;
    // Each attempt prints the prompt and uses up one line. With a single wrong line as the whole
    // input, the second attempt finds no more and the message reports 1 incorrect password
    // attempt.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ctx.err(prompt);
        const auto line = readLine();
        if (!line) {
            if (wrong == 0)
                ctx.err(QStringLiteral("sudo: no password was provided\nsudo: a password is required\n"));
            else
                ctx.err(QStringLiteral("sudo: no password was provided\nsudo: %1 incorrect password attempt%2\n")
                            .arg(QString::number(wrong), wrong == 1 ? QString() : QStringLiteral("s")));
            return 1;
        }
        if (Secrets::matches(QString::fromUtf8(*line), s->adminPasswordHash)) {
            // Owns the bytes that argv points into, so it must be complete before the pointers are
            // taken and must not change afterwards.
            std::vector<QByteArray> storage;
            for (const QString &a : args)
                storage.push_back(a.toLocal8Bit());
            std::vector<char *> argv;
            for (QByteArray &a : storage)
                argv.push_back(a.data());
            // execvp needs the closing null pointer. On success it does not return, and the new
            // program inherits standard input with whatever follows the password line.
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            // Reached only when execvp failed.
            ctx.err(QStringLiteral("sudo: %1: command not found\n").arg(args[0]));
            return 1;
        }
        ++wrong;
        ctx.err(QStringLiteral("Sorry, try again.\n"));
    }
    ctx.err(QStringLiteral("sudo: 3 incorrect password attempts\n"));
    return 1;
}

int runChown(ToolContext &ctx)
{
    // The simulated administrator may hand files to any owner; ownership itself
    // cannot change without real root rights, so only the files are checked.
    if (const std::optional<int> code = ctx.applyFault(QString()))
        return *code;
    QStringList args = ctx.args();
    while (!args.isEmpty() && args[0].startsWith(u'-'))
        args.removeFirst();
    // An owner and at least one file are needed.
    if (args.size() < 2) {
        ctx.err(QStringLiteral("usage: chown [-R] owner[:group] file ...\n"));
        return 1;
    }
    int code = 0;
    // The first argument is the owner and is skipped. The loop goes on after a missing file, so
    // each one is reported and a single one is enough for exit code 1.
    for (const QString &file : args.mid(1)) {
        if (!QFileInfo::exists(file)) {
            ctx.err(QStringLiteral("chown: %1: No such file or directory\n").arg(file));
            code = 1;
        }
    }
    return code;
}

} // namespace larkspire::simmac
