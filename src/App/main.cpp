#include "App/CompositionRoot.h"
#include "App/InterfaceLanguage.h"
#include "App/LarkspireApp.h"
#include "App/LaunchOptions.h"
#include "Platform/Linux/BackgroundPriority.h"
#include "Platform/Linux/HeapTrimmer.h"
#include "Platform/Linux/SingleInstance.h"
#include "Platform/Linux/TerminationSignals.h"
#include "Platform/Linux/ThreadAllocatorCache.h"
#include "Platform/SystemInfo.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Views/Components/TextInkRoom.h"
#include "Views/Components/WrappedToolTips.h"

#include <QApplication>
#include <cstdio>

namespace {
// How long Quit waits for background work (a mount, an fstab job) to end.
constexpr int kQuitGraceMs = 5000;

/// Prints the help, the version or what is wrong with the command line, in
/// the interface language, with no display needed; returns the exit status.
int printCommandLineAnswer(int argc, char **argv, const QStringList &arguments)
{
    using namespace larkspire;
    // Only for the catalogues: no window system is reached.
    QCoreApplication core(argc, argv);
    InterfaceLanguage language;
    language.installBesideApplication();
    const LaunchOptions options = LaunchOptions::parse(arguments);
    switch (options.action) {
    case LaunchOptions::Action::ShowHelp:
    case LaunchOptions::Action::ShowVersion:
        std::fprintf(stdout, "%s\n", qPrintable(options.message));
        return 0;
    case LaunchOptions::Action::Fail:
        std::fprintf(stderr, "larkspire: %s\n", qPrintable(options.message));
        return 2;
    case LaunchOptions::Action::Run:
        break;
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    using namespace larkspire;

    // Before anything is allocated and freed (where the C library allocates).
    if (!HeapTrimmer::allocatorGivesBackByItself())
        HeapTrimmer::mergeFreedBlocksAtOnce();

    // The command line before any display is opened: the help, the version and
    // the command line's errors print wherever the program runs.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const LaunchOptions options = LaunchOptions::parse(arguments);
    if (options.action != LaunchOptions::Action::Run)
        return printCommandLineAnswer(argc, argv, arguments);

    // From here on the session's end (or Ctrl-C, or a closed terminal) ends
    // the app as Quit does; one that comes while it starts is kept until then.
    if (QString why; !TerminationSignals::install(&why))
        std::fprintf(stderr, "larkspire: %s; the app ends at once when its session ends\n", qPrintable(why));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Larkspire"));
    QApplication::setApplicationVersion(SystemInfo{}.shortVersion);
    QApplication::setOrganizationDomain(QStringLiteral("tarnwick.com"));
    QApplication::setDesktopFileName(SystemInfo{}.bundleIdentifier);
    // A tray application: closing the Settings window or the popover never quits.
    QApplication::setQuitOnLastWindowClosed(false);
    // Accents and stacked marks over capitals stay whole in every label.
    TextInkRoom::install(&app);
    // Help texts in tool tips wrap instead of running to the screen's edge.
    WrappedToolTips::install(&app);
    TerminationSignals termination;

    // One Larkspire per user: a later start shows the running one's window
    // and leaves before building anything.
    SingleInstance instance;
    SingleInstance::Claim claim;
    {
        // The lines a later start prints speak the interface language; the
        // root installs its own once the settings store has read the file.
        InterfaceLanguage language;
        language.installBesideApplication();
        claim = instance.claim(options.showSettings ? SingleInstance::Request::settings
                                                    : SingleInstance::Request::popover);
    }
    switch (claim.kind) {
    case SingleInstance::Claim::Kind::handedOver:
        std::fprintf(stdout, "%s\n", qPrintable(claim.message));
        return 0;
    case SingleInstance::Claim::Kind::failed:
        std::fprintf(stderr, "larkspire: %s\n", qPrintable(claim.message));
        return 1;
    case SingleInstance::Claim::Kind::first:
        break;
    }
    // Asked to end while the lock was being taken: nothing more is built, and
    // the lock and its socket go with `instance`.
    if (const QString received = termination.received(); !received.isEmpty()) {
        Log::app().notice("Ending on %{public}s before the start finished", {received});
        return 0;
    }

    // Background work, and the processes it starts, yield to the interface.
    Dispatch::setWorkerSetup(&BackgroundPriority::lowerCurrentThread);
    // An idle pool thread's allocator cache goes back, to be freed at rest.
    Dispatch::setWorkerIdle([] { ThreadAllocatorCache::releaseCurrentThread(); });
    CompositionRoot root(options, QStringLiteral(LARKSPIRE_SIMMAC_PATH));
    QString error;
    const bool started = root.start(&error, [&root, &instance] {
        QObject::connect(&instance, &SingleInstance::requested, root.app(),
                         [app = root.app()](SingleInstance::Request request) {
                             if (request == SingleInstance::Request::settings)
                                 app->showSettings();
                             else
                                 app->openPopover();
                         });
        // Requests taken while the app was being built are shown now.
        instance.acceptRequests();
    });
    if (!started) {
        std::fprintf(stderr, "larkspire: %s\n", qPrintable(error));
        return 1;
    }
    // A relaunch (after a language change) starts before this one has gone.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &instance, &SingleInstance::release);
    // Through the event loop, as the Quit command goes: the delegate's
    // termination, the lock's release and the bounded wait for background work.
    QObject::connect(&termination, &TerminationRequests::requested, &app, [](const QString &name) {
        Log::app().notice("Ending on %{public}s, as Quit does", {name});
        QCoreApplication::quit();
    });
    Dispatch::settleQtPool();
    // Background tasks use the managers the root owns and the log's statics:
    // they end (bounded) before either goes.
    return Dispatch::endGlobalBeforeExit(QApplication::exec(), kQuitGraceMs,
                                         "larkspire: background work still running at quit; leaving without clean-up");
}
