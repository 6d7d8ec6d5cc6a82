#pragma once

#include <QString>
#include <QStringList>

namespace larkspire::simmac {

class ToolContext;

/// The plain file tools of the privileged /etc/fstab command ("cat", "awk",
/// "cp", "chmod", "rm", "mv", "sync"). The folder's links to them lead to
/// simmac, which honours a fault set for the tool (a test can hang the command
/// at any step) and then runs this machine's own tool of that name.
namespace HostTools {

/// Whether simmac plays `name` this way.
bool isHostTool(const QString &name);

/// Applies a fault for the call, then replaces this process with this
/// machine's tool of the context's name, handing it `argv` (the call's own
/// arguments after the program name, bytes unchanged); returns only on a failure.
int run(ToolContext &ctx, char **argv);

} // namespace HostTools
} // namespace larkspire::simmac
