#include "App/LarkspireApp.h"

#include "App/MenuBarIconView.h"
#include "App/PopoverWindow.h"
#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Platform/Platform.h"
#include "Managers/PersistenceManager.h"
#include "Utilities/Log.h"
#include "Views/Components/FeedbackHUD.h"
#include "Views/Main/MainView.h"
#include "Views/Settings/SettingsView.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QSystemTrayIcon>

namespace larkspire {
namespace {

// A tray host embeds a new icon shortly after it is shown; the popover asked
// for at start waits that long at most for the icon's place.
constexpr int placementCheckMs = 50;
constexpr int placementChecksMax = 30;

QRect availableGeometryAround(const QRect &anchor)
{
    QScreen *screen = anchor.isEmpty() ? nullptr : QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

LarkspireApp::LarkspireApp(UpdaterController *updater, QObject *parent, QSystemTrayIcon *shownTray)
    : QObject(parent),
      m_menu(std::make_unique<QMenu>()),
      m_popover(std::make_unique<PopoverWindow>(MainView::Environment::shared(updater)))
{
    m_settingsObjects.updater = updater;
    connect(m_popover->mainView(), &MainView::settingsRequested, this, [this] {
        m_popover->dismiss();
        showSettings();
    });
    connect(m_popover->mainView(), &MainView::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // A startup-block update the user asked for confirms itself on the feedback panel.
    connect(&PersistenceManager::shared(), &PersistenceManager::startupBlockUpdated, this, [](const QString &message) {
        FeedbackHUD::show(message, QStringLiteral("checkmark.circle.fill"), HUDTint::success);
    });

    // Some tray hosts open the menu on any click; the popover stays reachable from it.
    m_menu->addAction(tr("Open Larkspire"), this, &LarkspireApp::openPopover);
    m_menu->addSeparator();
    m_menu->addAction(tr("Settings…"), this, &LarkspireApp::showSettings);
    m_menu->addSeparator();
    m_menu->addAction(tr("Quit Larkspire"), qApp, &QCoreApplication::quit, Qt::QueuedConnection);

    m_tray = shownTray ? shownTray : new QSystemTrayIcon(this);
    m_tray->setParent(this);
    m_iconView = std::make_unique<MenuBarIconView>(m_tray, DriveManager::shared(), NetworkMountManager::shared(),
                                                   KeepAliveManager::shared(), *Platform::current().defaults);
    m_tray->setContextMenu(m_menu.get());
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            togglePopover();
    });

    m_placementWait.setInterval(placementCheckMs);
    connect(&m_placementWait, &QTimer::timeout, this, &LarkspireApp::openPopoverWhenTrayIsPlaced);
}

LarkspireApp::~LarkspireApp() = default;

void LarkspireApp::start(bool showPopover, std::optional<QRect> unplacedTrayFrame)
{
    const bool hasTray = QSystemTrayIcon::isSystemTrayAvailable();
    // Shown even without a tray: the icon appears as soon as a tray host starts.
    m_tray->show();
    if (!hasTray && showPopover)
        Log::app().notice("No system tray is available; the popover opens without it");
    else if (!hasTray)
        Log::app().notice("No system tray is available; start with --show-popover to open the popover");
    if (!showPopover)
        return;
    if (hasTray) {
        // The icon shown (and painted) before the rest was built is usually
        // docked by now: its frame then differs from the one it had before
        // docking, and the popover opens under it at once. Compared with the
        // frame now, a docked icon never seemed placed (the top centre after the wait).
        m_unplacedTrayFrame = unplacedTrayFrame.value_or(trayIconFrame());
        m_placementChecks = 0;
        m_placementWait.start();
        openPopoverWhenTrayIsPlaced();
        return;
    }
    openPopoverAt(QRect());
}

void LarkspireApp::openPopoverWhenTrayIsPlaced()
{
    // Until the tray host has embedded the icon, its frame is the unplaced
    // window's; the frame it had at start says nothing about where the icon is.
    const QRect frame = trayIconFrame();
    const bool placed = !frame.isEmpty() && frame != m_unplacedTrayFrame;
    if (!placed && ++m_placementChecks < placementChecksMax)
        return;
    m_placementWait.stop();
    openPopoverAt(placed ? frame : QRect());
}

void LarkspireApp::togglePopover()
{
    if (m_popover->isVisible()) {
        m_popover->dismiss();
        return;
    }
    if (m_popover->justClosed())
        return;
    openPopover();
}

void LarkspireApp::openPopover()
{
    QRect anchor = trayIconFrame();
    // Status-notifier trays do not say where the icon is; the click was at the pointer.
    if (anchor.isEmpty() && QSystemTrayIcon::isSystemTrayAvailable() && m_tray->isVisible())
        anchor = QRect(QCursor::pos(), QSize(1, 1));
    openPopoverAt(anchor);
}

void LarkspireApp::openPopoverAt(const QRect &anchor)
{
    m_popover->openAt(anchor, availableGeometryAround(anchor));
}

void LarkspireApp::showSettings()
{
    if (!m_settings) {
        SettingsView::Services services = SettingsView::Services::shared();
        services.general.launchManager = m_settingsObjects.launchManager;
        services.general.updater = m_settingsObjects.updater;
        services.general.notifications = m_settingsObjects.notifications;
        services.general.pasteboard = m_settingsObjects.pasteboard;
        m_settings = std::make_unique<SettingsView>(services);
        // Where no window manager places it, it would open in the screen's corner.
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = m_settings->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            m_settings->move(frame.topLeft());
        }
    }
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}

void LarkspireApp::showNetworkShareSettings()
{
    showSettings();
    QTabWidget *tabs = m_settings->tabs();
    for (int index = 0; tabs && index < tabs->count(); ++index) {
        if (tabs->widget(index)->objectName() == QLatin1String("NetworkSharesSettingsView"))
            tabs->setCurrentIndex(index);
    }
}

QRect LarkspireApp::trayIconFrame() const
{
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !m_tray->isVisible())
        return {};
    return m_tray->geometry();
}

} // namespace larkspire
