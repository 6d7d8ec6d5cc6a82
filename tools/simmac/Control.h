#pragma once

#include <QStringList>

namespace larkspire::simmac {

/// `simmac <verb> DIR …`: creating a simulated Mac and driving it for tests and
/// the demo (attach, detach, set-usage, set-busy, fault, io, backup, wake,
/// config, show).
int runControl(const QStringList &arguments);

} // namespace larkspire::simmac
