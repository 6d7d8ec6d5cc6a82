/*
 * Gives the tools their streams, fault handling and access to the state, the latter two resting on
 * one StateStore. A tool calls applyFault first and stops if that returns a code. After that it
 * reads or changes the state through the helpers, which write store errors to standard error and
 * leave the exit code to the tool.
 */
#include "ToolContext.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace larkspire::simmac {

ToolContext::ToolContext(QString root, QString tool, QStringList args)
    : m_store(Folder(std::move(root))), m_tool(std::move(tool)), m_args(std::move(args))
{
}

DaemonLink ToolContext::daemon() const
{
    // This value stands when the state cannot be viewed, so a link can be built even then.
    int timeout = 3000;
    if (const auto s = m_store.viewWithoutDisks())
        timeout = s->state().approvalTimeoutMs;
    return DaemonLink(folder(), timeout);
}

void ToolContext::out(const QString &text) { outBytes(text.toUtf8()); }

void ToolContext::outBytes(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Flushing at once matters because _Exit and execv discard what stdio still holds.
    std::fflush(stdout);
}

void ToolContext::err(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

QByteArray ToolContext::readStdin()
{
    QByteArray data;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof(buf));
        if (n > 0) {
            data.append(buf, n);
            continue;
        }
        // A signal that interrupts the read is not the end of input; another error ends the loop
        // and returns what has arrived so far.
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    return data;
}

std::optional<int> ToolContext::applyFault(const QString &verb, const QStringList &extraTargets) const
{
    // Taken before the fault, which a test may answer by killing the caller at once.
    const pid_t caller = ::getppid();
    const auto action = Faults::take(m_store, m_tool, verb, m_args + extraTargets);
    if (!action)
        return std::nullopt;
    // A tool hanging for a caller that was killed meanwhile ends without acting,
    // as it would have ended with its caller's process group.
    if (!Faults::waitOut(m_store, *action, [caller] { return ::getppid() != caller; }))
        std::_Exit(137);
    // Without a failText the fault was only a wait and the tool goes on. With one, even an empty
    // text or exit code 0 ends the call, as callers test whether a code is present, not its value.
    if (!action->failText)
        return std::nullopt;
    QString text = *action->failText;
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += u'\n';
    if (action->toStdout)
        out(text);
    else
        err(text);
    return action->exitCode;
}

std::shared_ptr<const StateView> ToolContext::viewState() const
{
    QString error;
    auto view = m_store.view(&error);
    if (!view)
        err(QStringLiteral("simmac: %1\n").arg(error));
    return view;
}

std::shared_ptr<const StateView> ToolContext::viewState(const QString &identifier) const
{
    QString error;
    auto view = m_store.viewFor(identifier, &error);
    if (!view)
        err(QStringLiteral("simmac: %1\n").arg(error));
    return view;
}

std::optional<State> ToolContext::readState() const
{
    QString error;
    auto s = m_store.read(&error);
    if (!s)
        err(QStringLiteral("simmac: %1\n").arg(error));
    return s;
}

bool ToolContext::updateState(const std::function<bool(State &)> &change) const
{
    QString error;
    if (m_store.update(change, &error))
        return true;
    err(QStringLiteral("simmac: %1\n").arg(error));
    return false;
}

} // namespace larkspire::simmac
