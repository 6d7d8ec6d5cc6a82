/*
 * Runs a few plain file tools in two steps: a fault set for the tool is applied first, then the
 * process is replaced by the machine's own binary of that name. A successful exec does not come
 * back, so what the caller gets is a fault's exit code, 127 for a missing tool or 126 for a failed
 * start. The arguments travel as raw bytes, without a detour through QString.
 */
#include "HostTools.h"

#include "ToolContext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>
#include <vector>

namespace larkspire::simmac {
namespace {

const char *const kTools[] = {"cat", "awk", "cp", "chmod", "rm", "mv", "sync", "flock"};

/// This machine's own tool, never one of the simulated folder's links (which
/// would start simmac again).
QString hostExecutable(const QString &name, const QString &root)
{
    // The added slash keeps a sibling out of the match: root /tmp/sim gives /tmp/sim/, which
    // /tmp/sim2/cat does not start with.
    const QString rootPrefix = QFileInfo(root).canonicalFilePath() + u'/';
    const QStringList found{QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/bin")}),
                            QStandardPaths::findExecutable(name)};
    for (const QString &path : found) {
        if (!path.isEmpty() && !QFileInfo(path).canonicalFilePath().startsWith(rootPrefix))
            return path;
    }
    return {};
}

} // namespace

bool HostTools::isHostTool(const QString &name)
{
    for (const char *tool : kTools) {
        if (name == QLatin1String(tool))
            return true;
    }
    return false;
}

int HostTools::run(ToolContext &ctx, char **argv)
{
    if (const std::optional<int> code = ctx.applyFault(QString()))
        return *code;
    const QString executable = hostExecutable(ctx.tool(), ctx.folder().root());
    if (executable.isEmpty()) {
        ToolContext::err(QStringLiteral("%1: this machine has no such tool\n").arg(ctx.tool()));
        return 127;
    }
    const QByteArray program = QFile::encodeName(executable);
    // The array borrows the buffer of program, which must therefore live until execv, and it has
    // to end in a null pointer.
    std::vector<char *> arguments{const_cast<char *>(program.constData())};
    for (char **arg = argv; *arg; ++arg)
        arguments.push_back(*arg);
    arguments.push_back(nullptr);
    ::execv(arguments[0], arguments.data());
    ToolContext::err(QStringLiteral("%1: cannot run %2\n").arg(ctx.tool(), executable));
    return 126;
}

} // namespace larkspire::simmac
