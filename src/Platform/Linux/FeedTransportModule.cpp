#include "Platform/Linux/FeedTransportModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace larkspire::FeedTransportModule {

QString fileName()
{
    return QStringLiteral(LARKSPIRE_FEED_TRANSPORT_FILE);
}

QStringList defaultFolders()
{
    return foldersFor(QCoreApplication::applicationDirPath());
}

QStringList foldersFor(const QString &program)
{
    QStringList folders;
    if (program.isEmpty())
        return folders;
    // An installed program first: a build tree that happens to remain where the
    // program was built is not what was installed.
    folders.append(QDir::cleanPath(program + u'/' + QStringLiteral(LARKSPIRE_FEED_TRANSPORT_INSTALLED_RELATIVE)));
    // The build tree's only for a program run from that tree: an installed one
    // never loads code from wherever it was once built (a folder that may be
    // gone, and then anyone's to make again).
    const QString tree = QFileInfo(QStringLiteral(LARKSPIRE_BUILD_TREE)).canonicalFilePath();
    const QString running = QFileInfo(program).canonicalFilePath();
    if (!tree.isEmpty() && running.startsWith(tree + u'/'))
        folders.append(QStringLiteral(LARKSPIRE_FEED_TRANSPORT_BUILD_DIR));
    return folders;
}

std::unique_ptr<FeedTransport> load(const QStringList &folders, QString *error)
{
    QString path;
    for (const QString &folder : folders) {
        const QString candidate = QDir(folder).filePath(fileName());
        if (QFileInfo::exists(candidate)) {
            path = candidate;
            break;
        }
    }
    // None there: the first place names what is missing (QLibrary says where it looked).
    if (path.isEmpty())
        path = QDir(folders.value(0)).filePath(fileName());
    // Never unloaded: Qt Network keeps threads and global state once used.
    QLibrary library(path);
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        *error = library.errorString();
        return nullptr;
    }
    const auto version = reinterpret_cast<LarkspireFeedTransportVersion>(library.resolve("larkspire_feed_transport_version"));
    const auto create = reinterpret_cast<LarkspireCreateFeedTransport>(library.resolve("larkspire_create_feed_transport"));
    if (!version || !create || version() != FeedTransport::interfaceVersion) {
        //: Why the update feed's network module was refused; after the module's path.
        *error = path + QStringLiteral(": ")
                 + QCoreApplication::translate("FeedTransportModule", "not a module of this version of Larkspire");
        return nullptr;
    }
    std::unique_ptr<FeedTransport> transport(create());
    if (!transport)
        *error = path;
    return transport;
}

} // namespace larkspire::FeedTransportModule
