#pragma once

#include "Models/NetworkShare.h"
#include "Views/Main/MainViewRules.h"
#include "Views/Main/PopoverServices.h"

#include <QPointer>
#include <QRect>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

class QKeyEvent;
class QLabel;
class QToolButton;
class QStackedLayout;

namespace larkspire {

class DriveListView;
class DriveManager;
class ErrorBannerView;
class HeaderActionsView;
class KeepAliveManager;
class LoadingView;
class NetworkMountManager;
class PersistenceManager;
class UpdateAvailableBanner;
class UpdaterController;
class UserDefaults;

/// The popover's root. From top to bottom: the header toolbar, the update
/// banner while an update waits, the error banner while the last disk refresh
/// failed, and then the loading view until the first refresh has ended, the
/// drive list when there is anything to list (at most 0.7 of the screen's
/// usable height tall, or 560 without a screen), or "No Drives Found".
///
/// It renders again whenever the disk inventory or the settings store publish
/// a change; each time it is shown it brings the application forward and asks
/// for fresh disk and share state.
class MainView : public QWidget {
    Q_OBJECT
public:
    /// The popover's fixed width.
    static constexpr int preferredWidth = 350;

    /// What the popover shows and acts on. Null inventory, store and settings
    /// are the shared ones; without a share manager, keep-alive service or
    /// update controller the popover follows none (their state is then set
    /// through the setters below). The services left empty are filled with the
    /// operations of the disk inventory, the share manager, keep-alive and the
    /// update controller.
    struct Environment {
        DriveManager *driveManager = nullptr;
        PersistenceManager *persistence = nullptr;
        UserDefaults *defaults = nullptr;
        NetworkMountManager *shares = nullptr;
        KeepAliveManager *keepAlive = nullptr;
        /// The application's one update controller, the Settings window's too.
        UpdaterController *updater = nullptr;
        PopoverServices services = defaultServices();

        /// Every shared manager, with `defaultServices()`; the update
        /// controller is the application's own and `updater` is given by it.
        static Environment shared(UpdaterController *updater = nullptr);
    };

    /// `Environment::shared()`.
    explicit MainView(QWidget *parent = nullptr);
    explicit MainView(Environment environment, QWidget *parent = nullptr);
    ~MainView() override;

    /// The operations this build offers without further wiring: copying a
    /// path, showing a mount point in the file manager and opening a terminal there.
    static PopoverServices defaultServices();

    // State published by services the popover does not own.
    /// Shares mounted outside the saved list (from the share manager).
    void setManuallyConnectedShares(const QList<NetworkShare> &shares);
    /// Volumes keep-alive is reconnecting, by composite id.
    void setReconnectingVolumeIDs(const QSet<QString> &ids);
    /// The version of an update a scheduled check found; nothing: no banner.
    void setPendingUpdateVersion(const std::optional<QString> &version);
    /// The update controller allows a user-initiated check now.
    void setCanCheckForUpdates(bool canCheck);

    /// What stands under the banners now.
    MainViewRules::Content content() const { return m_content; }

    HeaderActionsView *header() const { return m_header; }
    QToolButton *settingsButton() const;
    QToolButton *quitButton() const;
    UpdateAvailableBanner *updateBanner() const { return m_updateBanner; }
    ErrorBannerView *errorBanner() const { return m_errorBanner; }
    LoadingView *loadingView() const { return m_loading; }
    QWidget *emptyState() const { return m_empty; }
    QLabel *emptyTitle() const { return m_emptyTitle; }
    QLabel *emptyDescription() const { return m_emptyDescription; }
    DriveListView *driveList() const { return m_driveList; }

    /// Renders from the managers' current state. While the popover is hidden
    /// it only notes that it is out of date; it renders when shown.
    void render();
    /// Renders now, shown or not, what was published while hidden (the
    /// popover window calls it to size itself before it opens).
    void renderIfStale();

    /// The popover is about to close: what its window need not hide is put
    /// away first (the popover window calls it; hiding the view itself does too).
    void prepareToClose();
    /// Once, while the popover is closed and disks are listed: the list makes
    /// the sections the first opening shows and pays its one-off costs
    /// (`DriveListView::prepareWhileClosed`, `DriveListView::warmUp`) at idle.
    void warmUpOnce();
    void setVisible(bool visible) override;

    /// The usable area of the screen the popover opens on; the drive list is
    /// at most 0.7 of its height. Unset, the popover's own screen is used.
    void setAvailableGeometry(const std::optional<QRect> &available);

    /// Up and Down while no row has the keyboard: Down focuses the first row,
    /// Up the last. True when the key was used.
    bool handleRowNavigationKey(QKeyEvent *event);

Q_SIGNALS:
    void settingsRequested();
    void quitRequested();
    /// The sections the first opening shows were made while the popover was
    /// closed and the app idle; the window may now show them once off screen.
    void firstOpeningPrepared();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static PopoverServices completedServices(const Environment &environment, DriveManager &driveManager);
    QWidget *makeEmptyState();
    void renderNow();
    void updateMaximumListHeight();
    void updateFocusOrder();
    void retryAfterError();

    DriveManager &m_driveManager;
    PersistenceManager &m_persistence;
    UserDefaults &m_defaults;
    std::shared_ptr<const PopoverServices> m_services;

    QList<NetworkShare> m_manualShares;
    std::optional<QString> m_pendingUpdateVersion;
    MainViewRules::Content m_content = MainViewRules::Content::loading;
    bool m_stale = false;
    // The first list's one-off costs were paid while the popover was closed.
    bool m_warmedUp = false;
    std::optional<QRect> m_availableGeometry;

    HeaderActionsView *m_header = nullptr;
    UpdateAvailableBanner *m_updateBanner = nullptr;
    ErrorBannerView *m_errorBanner = nullptr;
    LoadingView *m_loading = nullptr;
    QWidget *m_empty = nullptr;
    QLabel *m_emptyTitle = nullptr;
    QLabel *m_emptyDescription = nullptr;
    DriveListView *m_driveList = nullptr;
    // The keyboard order last set, from the toolbar down, and the list's
    // revision of it (none before the first).
    QList<QPointer<QWidget>> m_focusChain;
    std::optional<quint64> m_focusChainRevision;
};

} // namespace larkspire
