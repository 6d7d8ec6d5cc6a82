#pragma once

#include "App/MenuBarIconState.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>

class QSystemTrayIcon;

namespace larkspire {

class DriveManager;
class KeepAliveManager;
class NetworkMountManager;
class UserDefaults;

/// The tray icon's picture and tool tip: the state symbol, the update dot
/// while a version waits and, with "showCountInMenuBar" on, the number of
/// mounted volumes and shares. Redrawn when any observed manager publishes,
/// at most once per turn of the event loop. Main thread.
class MenuBarIconView : public QObject {
    Q_OBJECT
public:
    MenuBarIconView(QSystemTrayIcon *tray, DriveManager &drives, NetworkMountManager &shares,
                    KeepAliveManager &keepAlive, UserDefaults &defaults, QObject *parent = nullptr);

    /// The update a scheduled check found and the user has not looked at yet.
    void setPendingVersion(const std::optional<QString> &version);

    MenuBarIconState iconState() const;
    int mountedCount() const;
    QString accessibilityStatus() const;
    /// The template image last drawn (black on transparency).
    const QImage &currentImage() const { return m_image; }
    /// The tool tip last set: "Larkspire" and the accessibility value.
    QString toolTip() const;

    /// Draws the icon now.
    void render();

    /// The picture the tray shows for a template image: readable on a light
    /// and on a dark panel.
    static QImage panelImage(const QImage &templateImage);

    /// Shows `tray` with the plain icon before any manager exists: the icon
    /// comes first at start, the view takes it over once they do.
    static void showStarting(QSystemTrayIcon *tray);

private:
    void scheduleRender();

    QSystemTrayIcon *m_tray;
    DriveManager &m_drives;
    NetworkMountManager &m_shares;
    KeepAliveManager &m_keepAlive;
    UserDefaults &m_defaults;
    std::optional<QString> m_pendingVersion;
    QImage m_image;
    QTimer m_renderTimer;
};

} // namespace larkspire
