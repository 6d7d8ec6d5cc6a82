/*
 * Assembles the popover's main page and keeps it in step with the managers: a header, two banners,
 * and below them at most one of the loading view, the drive list and the empty state. Manager
 * signals lead to render(), which only marks the page stale while it is hidden; renderNow() reads
 * the managers afresh and hands the result to the child views. Being shown catches up on a stale
 * page first and then asks for a new disk read. User actions go the other way, through one shared,
 * constant set of callbacks completed at construction. The keyboard order is brought up to date
 * after rendering.
 */
#include "Views/Main/MainView.h"

#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"
#include "Managers/UpdaterController.h"
#include "Models/CustomMountPointEditorState.h"
#include "Platform/DesktopServices.h"
#include "Platform/Platform.h"
#include "Platform/SystemPaths.h"
#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"
#include "Utilities/MountPointActions.h"
#include "Views/Components/ErrorBannerView.h"
#include "Views/Components/LiveToolTips.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Components/ToolbarTileButton.h"
#include "Views/Components/UpdateAvailableBanner.h"
#include "Views/Main/DriveListView.h"
#include "Views/Main/HeaderActionsView.h"
#include "Views/Main/LoadingView.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace larkspire {

// Fills in only the actions that work on a path; the callbacks bound to a manager are left empty
// here and come from completedServices().
PopoverServices MainView::defaultServices()
{
    PopoverServices services;
    services.copyPath = [](const QString &path) {
        // The folder as this machine names it, the one "Open Folder" opens.
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(MountPointActions::localFolder(path));
    };
    services.revealInFileManager = [](const QString &path) {
        MountPointActions::openInFileManager(path, [](const AppAlert &alert) {
            DriveManager::shared().setUserActionError(alert);
        });
    };
    services.openInTerminal = [](const QString &path) {
        MountPointActions::openInTerminal(path, [](const AppAlert &alert) {
            // The inventory in place when the answer comes, which outlives any popover.
            DriveManager::shared().setUserActionError(alert);
        });
    };
    return services;
}

// Points at the app-wide managers. The updater is the one part the caller passes in; with a null
// one, completedServices() adds no update check and the constructor connects no update signals.
MainView::Environment MainView::Environment::shared(UpdaterController *updater)
{
    Environment environment;
    environment.updater = updater;
    environment.driveManager = &DriveManager::shared();
    environment.persistence = &PersistenceManager::shared();
    environment.defaults = &UserDefaults::standard();
    environment.shares = &NetworkMountManager::shared();
    environment.keepAlive = &KeepAliveManager::shared();
    return environment;
}

// Starts from the caller's services and fills only the slots that are empty, so a caller can
// replace a single action and keep the rest. The constructor calls this from its initializer list,
// before any child view exists, so it must work from its arguments alone.
PopoverServices MainView::completedServices(const Environment &environment, DriveManager &driveManager)
{
    PopoverServices services = environment.services;
    // The callbacks below live on after this function and can be copied, so they capture a guarded
    // pointer: once the manager is destroyed it reads as null and a call does nothing.
    const QPointer<DriveManager> drives = &driveManager;
    if (!services.driveManager)
        services.driveManager = &driveManager;
    if (!services.persistence)
        services.persistence = environment.persistence ? environment.persistence : &PersistenceManager::shared();
    if (!services.remountVolume) {
        services.remountVolume = [drives](const Volume &volume) {
            if (drives)
                drives->remount(volume);
        };
    }
    if (!services.verifyVolume) {
        services.verifyVolume = [drives](const Volume &volume) {
            if (drives)
                drives->verifyVolume(volume);
        };
    }
    if (!services.renameVolume) {
        services.renameVolume = [drives](const Volume &volume) {
            if (drives)
                drives->promptRenameVolume(volume);
        };
    }
    if (!services.mountVolume) {
        services.mountVolume = [drives](const Volume &volume) {
            if (drives)
                drives->mount(volume, /*readOnly*/ false, /*allowsErrorAlerts*/ true, /*isUserInitiated*/ true,
                              MountTrigger::popover, /*ownsBusy*/ false);
        };
    }
    if (!services.unmountVolume) {
        services.unmountVolume = [drives](const Volume &volume) {
            if (drives)
                drives->unmountAskingAboutTimeMachine(volume);
        };
    }
    if (!services.ejectDisk) {
        services.ejectDisk = [drives](const PhysicalDisk &disk) {
            if (drives)
                drives->ejectAskingAboutTimeMachine(disk);
        };
    }
    // The action and the question whether it has candidates are set as a pair. If the caller
    // brought its own unmountAll, hasUnmountAllCandidates stays as the caller left it, even when
    // empty, so that it never describes a different action. The eject pair below follows the same
    // rule.
    if (!services.unmountAll) {
        services.unmountAll = [drives] {
            if (drives)
                drives->unmountAllAskingAboutTimeMachine();
        };
        services.hasUnmountAllCandidates = [drives] { return drives && drives->hasUnmountAllCandidates(); };
    }
    if (!services.ejectAll) {
        services.ejectAll = [drives] {
            if (drives)
                drives->ejectAllAskingAboutTimeMachine();
        };
        services.hasEjectAllCandidates = [drives] { return drives && drives->hasEjectAllCandidates(); };
    }
    if (!services.shares)
        services.shares = environment.shares;
    if (!services.keepAlive)
        services.keepAlive = environment.keepAlive;
    // Without a share manager this slot may stay empty, which is why retryAfterError() and
    // showEvent() test it before calling. The keep-alive and updater slots below depend on their
    // managers in the same way.
    if (environment.shares) {
        const QPointer<NetworkMountManager> shares = environment.shares;
        if (!services.refreshShareMountStatus) {
            services.refreshShareMountStatus = [shares] {
                if (shares)
                    shares->refreshMountStatus(true, {});
            };
        }
    }
    if (environment.keepAlive) {
        const QPointer<KeepAliveManager> keepAlive = environment.keepAlive;
        if (!services.nextVolumeRetry) {
            services.nextVolumeRetry = [keepAlive](const QString &compositeID) -> std::optional<QDateTime> {
                // A manager that has been destroyed gives no date, so the caller needs no separate
                // check for it.
                return keepAlive ? keepAlive->nextRetryDate(compositeID) : std::nullopt;
            };
        }
        if (!services.reconnectNow) {
            services.reconnectNow = [keepAlive] {
                if (keepAlive)
                    keepAlive->sweepNow(true);
            };
        }
    }
    if (environment.updater && !services.checkForUpdates) {
        const QPointer<UpdaterController> updater = environment.updater;
        services.checkForUpdates = [updater] {
            if (updater)
                updater->checkForUpdates();
        };
    }
    return services;
}

MainView::MainView(QWidget *parent) : MainView(Environment::shared(), parent) {}

// The drive manager, the settings store and the defaults fall back to the shared instances when
// null, so the references are always bound. The share, keep-alive and updater managers have no
// such fallback here: a null one leaves its signals unconnected. Members are initialised in the
// order the class declares them, and m_services reads m_driveManager, so m_driveManager must stay
// declared before it.
MainView::MainView(Environment environment, QWidget *parent)
    : QWidget(parent),
      m_driveManager(environment.driveManager ? *environment.driveManager : DriveManager::shared()),
      m_persistence(environment.persistence ? *environment.persistence : PersistenceManager::shared()),
      m_defaults(environment.defaults ? *environment.defaults : UserDefaults::standard()),
      m_services(std::make_shared<const PopoverServices>(completedServices(environment, m_driveManager)))
{
    setObjectName(QStringLiteral("MainView"));
    setFixedWidth(preferredWidth);
    // Help texts change with the state they describe, also while one is on screen.
    LiveToolTips::install();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);

    m_header = new HeaderActionsView(m_driveManager, m_services, this);
    connect(m_header, &HeaderActionsView::settingsRequested, this, &MainView::settingsRequested);
    connect(m_header, &HeaderActionsView::quitRequested, this, &MainView::quitRequested);
    layout->addWidget(m_header);

    m_updateBanner = new UpdateAvailableBanner(QString(), this);
    m_updateBanner->hide();
    connect(m_updateBanner, &UpdateAvailableBanner::viewRequested, this, [this] {
        // The local copy keeps the callbacks alive until the call returns, even if the call leads
        // to this widget, and m_services with it, being destroyed.
        const std::shared_ptr<const PopoverServices> services = m_services;
        if (services->checkForUpdates)
            services->checkForUpdates();
    });
    layout->addWidget(m_updateBanner);

    m_errorBanner = new ErrorBannerView(QString(), this);
    m_errorBanner->hide();
    connect(m_errorBanner, &ErrorBannerView::retryRequested, this, &MainView::retryAfterError);
    layout->addWidget(m_errorBanner);

    m_loading = new LoadingView(this);
    layout->addWidget(m_loading, 0, Qt::AlignHCenter);

    m_driveList = new DriveListView(m_driveManager, m_persistence, m_defaults, m_services, this);
    connect(m_driveList, &DriveListView::rendered, this, &MainView::updateFocusOrder);
    layout->addWidget(m_driveList);

    m_empty = makeEmptyState();
    layout->addWidget(m_empty);

    // A new disk list and a new refresh error take the same path, because the error also decides
    // whether the empty state may be shown.
    for (auto signal : {&DriveManager::physicalDisksChanged, &DriveManager::refreshErrorChanged})
        connect(&m_driveManager, signal, this, &MainView::render);
    if (NetworkMountManager *shares = environment.shares) {
        // The signal tells only of later changes, so the present list is read first. It goes
        // straight into the member, not through the setter, as the render at the end of the
        // constructor comes anyway. The raw pointer in the lambda is not used after its manager is
        // gone: Qt drops the connection when either end is destroyed.
        m_manualShares = shares->manuallyConnectedShares();
        connect(shares, &NetworkMountManager::manuallyConnectedSharesChanged, this,
                [this, shares] { setManuallyConnectedShares(shares->manuallyConnectedShares()); });
    }
    if (KeepAliveManager *keepAlive = environment.keepAlive) {
        m_driveList->setReconnectingVolumeIDs(keepAlive->reconnectingVolumeIDs());
        connect(keepAlive, &KeepAliveManager::reconnectingVolumeIDsChanged, this,
                [this, keepAlive] { m_driveList->setReconnectingVolumeIDs(keepAlive->reconnectingVolumeIDs()); });
    }
    for (auto signal : {&PersistenceManager::pinnedVolumeIDsChanged, &PersistenceManager::networkSharesChanged})
        connect(&m_persistence, signal, this, &MainView::render);
    if (UpdaterController *updater = environment.updater) {
        m_pendingUpdateVersion = updater->reminder().pendingVersion;
        m_header->setHasUpdateFeed(updater->hasUpdateFeed());
        m_header->setCanCheckForUpdates(updater->canCheckForUpdates());
        connect(updater, &UpdaterController::reminderChanged, this,
                [this, updater] { setPendingUpdateVersion(updater->reminder().pendingVersion); });
        connect(updater, &UpdaterController::canCheckForUpdatesChanged, this, &MainView::setCanCheckForUpdates);
    }

    // A filter sees the key press before the button does. Without it the button would use Up or
    // Down itself, and keyPressEvent() of this page would not be reached.
    for (ToolbarTileButton *button : m_header->buttons())
        button->installEventFilter(this);
    m_updateBanner->viewButton()->installEventFilter(this);
    m_errorBanner->retryButton()->installEventFilter(this);

    updateMaximumListHeight();
    // The page is not visible yet, so this marks it stale and, if disks are already known, queues
    // the warm-up. The views get their first content from that warm-up or from showEvent(),
    // whichever comes first.
    render();
}

MainView::~MainView() = default;

// Called once, from the constructor; afterwards renderNow() only shows or hides the result. It
// also sets m_emptyTitle and m_emptyDescription, which belong to the returned widget through Qt's
// parent chain.
QWidget *MainView::makeEmptyState()
{
    auto *empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("emptyState"));
    auto *column = new QVBoxLayout(empty);
    column->setContentsMargins(16, 40, 16, 40);
    column->setSpacing(8);

    const QColor secondary = SystemColors::secondary(this);
    auto *symbol = new QLabel(empty);
    symbol->setObjectName(QStringLiteral("emptySymbol"));
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("externaldrive.fill.badge.questionmark"), 40, secondary,
                                         devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setAccessibleName(QString());
    column->addWidget(symbol);

    //: Empty state title
    m_emptyTitle = new QLabel(tr("No Drives Found"), empty);
    m_emptyTitle->setObjectName(QStringLiteral("emptyTitle"));
    m_emptyTitle->setTextFormat(Qt::PlainText);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    QFont headline = m_emptyTitle->font();
    headline.setBold(true);
    m_emptyTitle->setFont(headline);
    column->addWidget(m_emptyTitle);

    //: Empty state description
    m_emptyDescription = new QLabel(tr("Connect a USB drive, SD card, or mount a disk image to see it here."), empty);
    m_emptyDescription->setObjectName(QStringLiteral("emptyDescription"));
    m_emptyDescription->setTextFormat(Qt::PlainText);
    m_emptyDescription->setAlignment(Qt::AlignCenter);
    m_emptyDescription->setWordWrap(true);
    QFont caption = m_emptyDescription->font();
    // Scaled from the label's own font, so it follows the user's font size: 10 points become 8.5.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_emptyDescription->setFont(caption);
    QPalette palette = m_emptyDescription->palette();
    palette.setColor(QPalette::WindowText, secondary);
    m_emptyDescription->setPalette(palette);
    column->addWidget(m_emptyDescription);
    return empty;
}

QToolButton *MainView::settingsButton() const
{
    return m_header->button(HeaderActionsRules::Action::settings);
}

QToolButton *MainView::quitButton() const
{
    return m_header->button(HeaderActionsRules::Action::quit);
}

void MainView::setManuallyConnectedShares(const QList<NetworkShare> &shares)
{
    // An equal list ends here, so a repeated signal costs no render.
    if (shares == m_manualShares)
        return;
    m_manualShares = shares;
    render();
}

void MainView::setReconnectingVolumeIDs(const QSet<QString> &ids)
{
    // Goes straight to the list without a render() here, as the choice between the loading view,
    // the list and the empty state does not depend on these IDs.
    m_driveList->setReconnectingVolumeIDs(ids);
}

void MainView::setPendingUpdateVersion(const std::optional<QString> &version)
{
    if (version == m_pendingUpdateVersion)
        return;
    // An empty version is a valid value: the render that follows hides the update banner.
    m_pendingUpdateVersion = version;
    render();
}

void MainView::setCanCheckForUpdates(bool canCheck)
{
    m_header->setCanCheckForUpdates(canCheck);
}

void MainView::render()
{
    // Publishes while the popover is closed cost nothing; it catches up once when opened.
    if (!isVisible()) {
        // Remembers that something changed, however many publishes arrive; renderIfStale() or the
        // warm-up settles them all with one renderNow().
        m_stale = true;
        warmUpOnce();
        return;
    }
    // The open page makes its sections itself, so a warm-up not yet queued is no longer wanted.
    m_warmedUp = true;
    renderNow();
}

// Runs in two steps: the checks here decide whether to queue the work, and the queued part checks
// again before doing it. A missing or empty disk list leaves m_warmedUp false, so a later publish
// can still start the warm-up.
void MainView::warmUpOnce()
{
    const std::optional<QList<PhysicalDisk>> &disks = m_driveManager.physicalDisks();
    if (m_warmedUp || !disks || disks->isEmpty())
        return;
    // Set before the timer fires, not after, so that several publishes in a row queue the work
    // once.
    m_warmedUp = true;
    // After the publish, when the app is idle; never once the popover is open.
    QTimer::singleShot(0, this, [this] {
        // Asked again because other events may have run since the timer was set: the popover may
        // have opened or the disks may be gone. The warm-up is then dropped for good, as
        // m_warmedUp stays true, and firstOpeningPrepared() is not emitted.
        const std::optional<QList<PhysicalDisk>> &now = m_driveManager.physicalDisks();
        if (isVisible() || !now || now->isEmpty())
            return;
        // The sections the first opening shows are made now, so that it only
        // shows them; later publishes while closed cost nothing again.
        if (m_stale)
            renderNow();
        // Checked after the render above, which may just have changed m_content; sections are
        // prepared only if the list is what an opening would show.
        if (m_content == MainViewRules::Content::driveList)
            m_driveList->prepareWhileClosed();
        m_driveList->warmUp(now->first());
        Q_EMIT firstOpeningPrepared();
    });
}

// The list is asked to catch up even when m_stale is false, because updates such as the
// reconnecting volumes reach it directly and never set that flag.
void MainView::renderIfStale()
{
    if (m_stale)
        renderNow();
    if (m_content == MainViewRules::Content::driveList)
        m_driveList->renderIfStale();
}

void MainView::renderNow()
{
    // Cleared before the work, not after: if a hidden page gets another publish while this runs,
    // the flag it sets survives and the change is not lost.
    m_stale = false;
    // No value and an empty list are different cases: the first means that no disk list is there
    // yet, so content() is told about it separately from the groups.
    const std::optional<QList<PhysicalDisk>> &disks = m_driveManager.physicalDisks();
    const MainViewRules::DiskGroups groups = MainViewRules::groups(disks);
    const QList<NetworkShare> &savedShares = m_persistence.networkShares();
    m_content = MainViewRules::content(disks.has_value(), groups, savedShares.size(), m_manualShares.size());

    m_updateBanner->setVisible(m_pendingUpdateVersion.has_value());
    if (m_pendingUpdateVersion)
        m_updateBanner->setVersion(*m_pendingUpdateVersion);

    const std::optional<QString> &error = m_driveManager.refreshError();
    // The text is set before the banner is shown, so it does not appear with an older message;
    // without an error the old text stays in the hidden banner.
    if (error)
        m_errorBanner->setMessage(*error);
    m_errorBanner->setVisible(error.has_value());

    // Stays default-constructed when another view is chosen, and is still passed on, so the list
    // does not keep the content of an earlier render while hidden.
    DriveListView::Content listContent;
    if (m_content == MainViewRules::Content::driveList) {
        listContent.pinnedVolumes = MainViewRules::pinnedVolumes(m_persistence.pinnedVolumeIDs(), groups);
        listContent.groups = groups;
        listContent.networkShares = savedShares;
        listContent.manualShares = m_manualShares;
    }
    m_driveList->setContent(listContent);

    // At most one of the three is visible. With nothing to list and a refresh error all three are
    // hidden, which leaves the header and the banners.
    m_loading->setVisible(m_content == MainViewRules::Content::loading);
    m_driveList->setVisible(m_content == MainViewRules::Content::driveList);
    // A list that could not be read is not known to be empty: the banner says
    // why, and nothing asks the user to connect a drive.
    m_empty->setVisible(m_content == MainViewRules::Content::empty && !error);
    updateFocusOrder();
}

void MainView::retryAfterError()
{
    // The banner goes at once; a new failure brings it back.
    m_driveManager.setRefreshError(std::nullopt);
    // Has to come after the error is cleared: the other way round, an error set during this call
    // would be wiped out at once.
    m_driveManager.refreshDrives(QoS::UserInitiated);
    const std::shared_ptr<const PopoverServices> services = m_services;
    if (services->refreshShareMountStatus)
        services->refreshShareMountStatus();
}

// A given rectangle overrides the screen's own; passing no value goes back to the screen the
// window is on.
void MainView::setAvailableGeometry(const std::optional<QRect> &available)
{
    m_availableGeometry = available;
    updateMaximumListHeight();
}

// Takes the first source that exists: the rectangle set from outside, the window's screen, then
// the primary screen. If there is none, the rule receives an empty value and decides by itself.
void MainView::updateMaximumListHeight()
{
    std::optional<QRect> available = m_availableGeometry;
    if (!available) {
        QScreen *screen = window()->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            available = screen->availableGeometry();
    }
    m_driveList->setMaximumListHeight(MainViewRules::maximumListHeight(available));
}

// Leads Up and Down from outside the rows into the list. Returns true only if the focus was moved;
// on false the event is untouched and the caller passes it on.
bool MainView::handleRowNavigationKey(QKeyEvent *event)
{
    const int key = event->key();
    // Shift is not among the refused modifiers, so Shift+Down acts like Down, while Ctrl+Down is
    // left to others.
    if ((key != Qt::Key_Down && key != Qt::Key_Up) ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A focused row moves on by itself; this is only for the keyboard outside the rows.
    const QList<QWidget *> shown =
        m_driveList->isVisible() ? m_driveList->reachableFocusChain() : QList<QWidget *>{};
    // The list of stops is empty while the drive list is hidden, so on the loading view or the
    // empty state the arrow keys keep their usual meaning.
    if (shown.isEmpty() || shown.contains(QApplication::focusWidget()))
        return false;
    // Down enters at the top and Up at the bottom: with stops A, B and C, Down goes to A and Up to
    // C. The focus reason below matches, as if the user had come by Tab or by Shift+Tab.
    QWidget *target = key == Qt::Key_Down ? shown.first() : shown.last();
    // The last row may wait far from sight: it comes out first, then takes the keyboard.
    m_driveList->bringIntoSight(target);
    target->setFocus(key == Qt::Key_Down ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    event->accept();
    return true;
}

bool MainView::eventFilter(QObject *watched, QEvent *event)
{
    // Buttons take Up and Down as Tab and Shift+Tab; above the list they lead to the rows instead.
    if (event->type() == QEvent::KeyPress && handleRowNavigationKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void MainView::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys a toolbar button or a banner's button leaves unused arrive here.
    if (handleRowNavigationKey(event))
        return;
    // The base class ignores a key it has no use for, so the key travels on to the parent widget.
    QWidget::keyPressEvent(event);
}

// Compares the wanted order with the one applied last, kept in m_focusChain, and sets only what
// differs. It runs after each renderNow() and each time the list reports that it has rendered, so
// the early returns matter. The very first pass is not held back by a list still being built,
// since m_focusChainRevision has no value then; this gives the window a usable order from the
// start.
void MainView::updateFocusOrder()
{
    // The window's keyboard order follows the popover from top to bottom, so
    // that Up and Down on a row reach the row above or below it.
    QList<QWidget *> chain;
    for (ToolbarTileButton *button : m_header->buttons())
        chain.append(button);
    chain.append(m_updateBanner->viewButton());
    chain.append(m_errorBanner->retryButton());
    // A publish seldom changes the list's stops: listing those of a long
    // list took a good part of it.
    const quint64 revision = m_driveList->focusChainRevision();
    // While a long list is still being made, turn by turn at its foot, its
    // order is set once, when the last sections are in: listing the stops of
    // hundreds of sections at every turn lengthened each turn.
    if (m_driveList->isBuildingMore() && m_focusChainRevision.has_value())
        return;
    // True when the list reports the same revision and the header and banner buttons still lead
    // the stored chain in the same places. The size test comes first because at() below needs a
    // valid index.
    bool sameTop = m_focusChainRevision == revision && m_focusChain.size() >= chain.size();
    for (qsizetype i = 0; sameTop && i < chain.size(); ++i)
        sameTop = m_focusChain.at(i) == chain.at(i);
    if (sameTop)
        return;
    m_focusChainRevision = revision;
    chain.append(m_driveList->focusChain());
    // Setting the order of a pair walks the window's whole focus chain: only
    // the pairs from the first change on are set (a long list's build adds
    // sections at its end, turn by turn). A widget gone since reads as null.
    qsizetype same = 0;
    while (same < chain.size() && same < m_focusChain.size() && m_focusChain.at(same) == chain.at(same))
        ++same;
    // Each step ties a widget to the one before it, so the loop cannot start below 1. With A, B, C
    // stored and A, B, X, C wanted, same is 2 and the pairs B-X and X-C are set. If the new chain
    // is only a shorter start of the old one, no pair is set.
    for (qsizetype i = std::max<qsizetype>(1, same); i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    // The whole chain is stored, including the part left as it was, because the next call compares
    // from the first widget on.
    m_focusChain.clear();
    m_focusChain.reserve(chain.size());
    for (QWidget *widget : std::as_const(chain))
        m_focusChain.append(widget);
}

void MainView::prepareToClose()
{
    m_driveList->parkOutOfSight();
}

// show() and hide() both pass through this function, and here the page is still visible, so the
// list can be parked before it disappears. Hiding a page already hidden does not park it again.
void MainView::setVisible(bool visible)
{
    if (!visible && isVisible())
        prepareToClose();
    QWidget::setVisible(visible);
}

void MainView::showEvent(QShowEvent *event)
{
    // The editor's folder chooser opens over the popover's window.
    CustomMountPointEditorState::shared().hostWindow = window();
    // Qt delivers this event before the widget is painted, so a page that went stale while closed
    // is brought up to date before the user sees it.
    renderIfStale();
    QWidget::showEvent(event);
    // The window may now be on another screen than the one measured in the constructor.
    updateMaximumListHeight();
    // A window shown off screen is being made ready for its opening; it is not one.
    if (window()->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    window()->activateWindow();
    // The page already shows the last known state; what this read changes arrives through the
    // signals connected in the constructor.
    m_driveManager.refreshDrives(QoS::UserInitiated);
    const std::shared_ptr<const PopoverServices> services = m_services;
    if (services->refreshShareMountStatus)
        services->refreshShareMountStatus();
}

} // namespace larkspire
