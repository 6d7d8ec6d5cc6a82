/*
 * Turns manager signals into redraws of the tray icon. A signal only starts a zero-length timer;
 * when it fires, render reads the managers afresh, so no state travels with the signal. The
 * pending version is the one input pushed in from outside and kept here. The managers and the
 * defaults are held by reference and must outlive the view.
 */
#include "App/MenuBarIconView.h"

#include "App/BadgedMenuBarIcon.h"
#include "App/MountedCount.h"
#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Platform/UserDefaults.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace larkspire {
namespace {

const QString kShowCount = QStringLiteral("showCountInMenuBar");

} // namespace

namespace {

QIcon panelIcon(const QImage &templateImage)
{
    return QIcon(QPixmap::fromImage(MenuBarIconView::panelImage(templateImage)));
}

} // namespace

QImage MenuBarIconView::panelImage(const QImage &templateImage)
{
    // The template takes the desktop's text colour, as its own tray symbols do,
    // with a halo that keeps it readable where the panel is not the colour the
    // application's palette expects (a dark panel beside light windows).
    const QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
    return BadgedMenuBarIcon::outlined(templateImage, colour);
}

MenuBarIconView::MenuBarIconView(QSystemTrayIcon *tray, DriveManager &drives, NetworkMountManager &shares,
                                 KeepAliveManager &keepAlive, UserDefaults &defaults, QObject *parent)
    : QObject(parent)
    , m_tray(tray)
    , m_drives(drives)
    , m_shares(shares)
    , m_keepAlive(keepAlive)
    , m_defaults(defaults)
{
    // Several managers often publish in one turn: draw once after all of them.
    m_renderTimer.setSingleShot(true);
    // Zero means the timeout comes once the event loop has handled what is already queued.
    m_renderTimer.setInterval(0);
    connect(&m_renderTimer, &QTimer::timeout, this, &MenuBarIconView::render);

    // One loop can serve these signals because their member pointers share a type; a signal with
    // other parameters needs its own connect.
    for (auto signal : {&DriveManager::userActionErrorChanged, &DriveManager::isUnmountingAllChanged,
                        &DriveManager::busyVolumeIDsChanged, &DriveManager::busyEjectingDiskIDsChanged,
                        &DriveManager::physicalDisksChanged})
        connect(&m_drives, signal, this, &MenuBarIconView::scheduleRender);
    connect(&m_keepAlive, &KeepAliveManager::reconnectingShareIDsChanged, this, &MenuBarIconView::scheduleRender);
    connect(&m_keepAlive, &KeepAliveManager::reconnectingVolumeIDsChanged, this, &MenuBarIconView::scheduleRender);
    connect(&m_shares, &NetworkMountManager::mountedShareIDsChanged, this, &MenuBarIconView::scheduleRender);
    connect(&m_shares, &NetworkMountManager::manuallyConnectedSharesChanged, this, &MenuBarIconView::scheduleRender);
    // The signal names the changed key, and the other settings do not affect the picture.
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (key == kShowCount)
            scheduleRender();
    });
    // Drawn directly, so the icon and currentImage() are filled before the constructor returns,
    // without waiting for the event loop.
    render();
}

void MenuBarIconView::setPendingVersion(const std::optional<QString> &version)
{
    // The same version again causes no redraw; an empty optional takes the dot away.
    if (version == m_pendingVersion)
        return;
    m_pendingVersion = version;
    scheduleRender();
}

MenuBarIconState MenuBarIconView::iconState() const
{
    MenuBarIconInputs inputs;
    inputs.hasAlert = m_drives.userActionError().has_value();
    inputs.isUnmountingAll = m_drives.isUnmountingAll();
    inputs.hasBusyVolumes = !m_drives.busyVolumeIDs().isEmpty();
    inputs.hasBusyEjectingDisks = !m_drives.busyEjectingDiskIDs().isEmpty();
    inputs.hasReconnectingShares = !m_keepAlive.reconnectingShareIDs().isEmpty();
    inputs.hasReconnectingVolumes = !m_keepAlive.reconnectingVolumeIDs().isEmpty();
    return MenuBarIcon::iconState(inputs);
}

int MenuBarIconView::mountedCount() const
{
    // While the disk list has no value it counts as empty, so the total is then the shares alone.
    return MountedCount::total(m_drives.physicalDisks().value_or(QList<PhysicalDisk>()),
                               int(m_shares.mountedShareIDs().size()), int(m_shares.manuallyConnectedShares().size()));
}

QString MenuBarIconView::accessibilityStatus() const
{
    return MenuBarIcon::accessibilityStatus(iconState(), mountedCount(), m_pendingVersion);
}

QString MenuBarIconView::toolTip() const
{
    return tr("Larkspire") + QStringLiteral(" — ") + accessibilityStatus();
}

void MenuBarIconView::scheduleRender()
{
    // Three signals in one turn start the timer once and lead to one render.
    if (!m_renderTimer.isActive())
        m_renderTimer.start();
}

void MenuBarIconView::render()
{
    // A direct call also covers a draw already scheduled, since it reads the current state.
    m_renderTimer.stop();
    const QString name = MenuBarIcon::symbolName(iconState());
    std::optional<QImage> image;
    // The badged picture is tried only while a version waits; if it yields nothing, the plain
    // symbol stands in.
    if (m_pendingVersion)
        image = BadgedMenuBarIcon::image(name);
    if (!image)
        image = BadgedMenuBarIcon::plainImage(name);
    // A null image keeps the dereferences below valid, and the count is then not drawn.
    if (!image)
        image = QImage();
    // A tray shows one picture, so the count is drawn into it.
    if (m_defaults.boolValue(kShowCount, false) && !image->isNull())
        image = BadgedMenuBarIcon::withText(*image, QString::number(mountedCount()));
    // Kept before the tray check, so currentImage() is up to date without a tray too. It stays the
    // uncoloured template; panelIcon colours only what the tray receives.
    m_image = *image;
    if (!m_tray)
        return;
    m_tray->setIcon(panelIcon(m_image));
    m_tray->setToolTip(toolTip());
}

// Static, as no view exists yet. Unlike render, it needs a non-null tray.
void MenuBarIconView::showStarting(QSystemTrayIcon *tray)
{
    const std::optional<QImage> image =
        BadgedMenuBarIcon::plainImage(MenuBarIcon::symbolName(MenuBarIconState::normal));
    // The icon is set before show(), because Qt warns when a tray icon is shown without one.
    tray->setIcon(panelIcon(image.value_or(QImage())));
    tray->setToolTip(tr("Larkspire"));
    tray->show();
}

} // namespace larkspire
