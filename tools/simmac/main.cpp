/*
 * Chooses what to run from the name the process was started under. A known tool name in argv[0]
 * wins, then a tool name given as the first argument, and anything else goes to runControl. Both
 * tool routes meet in runTool, which finds the simulated Mac's folder, insists on its state file
 * and builds the ToolContext that the tool works on.
 */
#include "Control.h"
#include "HostTools.h"
#include "Tools.h"
#include "ToolContext.h"

#include "state/Folder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <functional>
#include <map>

using namespace larkspire::simmac;

namespace {

using Tool = std::function<int(ToolContext &)>;

const std::map<QString, Tool> &tools()
{
    static const std::map<QString, Tool> table{
        {QStringLiteral("diskutil"), runDiskutil},   {QStringLiteral("tmutil"), runTmutil},
        {QStringLiteral("umount"), runUmount},       {QStringLiteral("mount_nfs"), runMountNfs},
        {QStringLiteral("osascript"), runOsascript}, {QStringLiteral("sudo"), runSudo},
        {QStringLiteral("chown"), runChown},         {QStringLiteral("shasum"), runShasum},
    };
    return table;
}

int runTool(const QString &name, const QString &invokedAs, const QStringList &args, char **rawArgs)
{
    // A bare command name, or the empty string main passes when the tool is named as an argument,
    // gives no root here, so SIMMAC_ROOT decides.
    QString root = Folder::rootFromToolPath(invokedAs);
    if (root.isEmpty())
        root = QProcessEnvironment::systemEnvironment().value(QStringLiteral("SIMMAC_ROOT"));
    if (root.isEmpty() || !QFileInfo::exists(Folder(root).stateFile())) {
        ToolContext::err(QStringLiteral("%1: not inside a simulated Mac (run it from DIR/%2 or set SIMMAC_ROOT)\n")
                             .arg(name, name));
        return 70;
    }
    ToolContext ctx(root, name, args);
    // Host tools must branch off first: they have no entry in the table, and at() throws for a
    // missing key.
    if (HostTools::isHostTool(name))
        return HostTools::run(ctx, rawArgs);
    return tools().at(name)(ctx);
}

} // namespace

// One executable plays every tool of the simulated Mac: it acts as the tool it
// was started as (through the links in the folder), or takes a control verb.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString invokedAs = QString::fromLocal8Bit(argv[0]);
    const QString name = QFileInfo(invokedAs).fileName();
    if (tools().count(name) || HostTools::isHostTool(name))
        return runTool(name, invokedAs, args, argv + 1);
    if (!args.isEmpty() && (tools().count(args[0]) || HostTools::isHostTool(args[0]))) {
        // Both argument forms must drop the tool name: "simmac diskutil list" leaves "list" in
        // args, and argv + 2 points at "list" too.
        const QString tool = args.takeFirst();
        return runTool(tool, QString(), args, argv + 2);
    }
    return runControl(args);
}
