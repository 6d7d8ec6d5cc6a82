#pragma once

#include "Platform/Linux/FeedTransport.h"

#include <QStringList>
#include <memory>

namespace larkspire {

/// Opens the module holding the update feed's network transport, which the
/// application does not link (bench/README.md, "A start without Qt Network").
namespace FeedTransportModule {

/// The module's file name.
QString fileName();
/// Where it is looked for, in order: the installed library folder beside the
/// running program's (bin/../lib/larkspire), then the build tree's when the
/// program runs from that tree.
QStringList defaultFolders();
/// The same for a program in the folder `program`.
QStringList foldersFor(const QString &program);
/// The transport from the first of `folders` that holds the module; nullptr
/// with `*error` (plain text naming what is missing or wrong) otherwise. An
/// opened module stays loaded for the life of the process.
std::unique_ptr<FeedTransport> load(const QStringList &folders, QString *error);

} // namespace FeedTransportModule
} // namespace larkspire
