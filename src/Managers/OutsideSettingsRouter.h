#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

namespace larkspire {

class DiskMounter;
class HotkeyManager;
class KeepAliveManager;
class NotificationManager;
class PersistenceManager;
class Updater;
class UpdaterController;
class UserDefaults;

/// Brings a setting that another program changed in the settings file to the
/// object that acts on it, through the setter the Settings window's own
/// control calls and with that setter's side effects, so that what the window
/// shows is what the application does. The one table of which key goes to
/// which owner. Settings read where they are used (the display switches, sleep
/// and screen lock, the low-space warning, Mount Again on Wake …) and the
/// hot-key switch, which its manager follows itself, need no route. Main
/// thread.
class OutsideSettingsRouter : public QObject {
    Q_OBJECT
public:
    /// The owners; a null one has no routes.
    struct Owners {
        PersistenceManager *store = nullptr;
        DiskMounter *mounter = nullptr;
        NotificationManager *notifications = nullptr;
        KeepAliveManager *keepAlive = nullptr;
        HotkeyManager *hotkeys = nullptr;
        Updater *updater = nullptr;
        UpdaterController *updaterController = nullptr;
    };

    OutsideSettingsRouter(UserDefaults &defaults, Owners owners, QObject *parent = nullptr);

    /// Every key with a route, in no particular order.
    QStringList routedKeys() const { return m_routes.keys(); }

private:
    void add(const QString &key, std::function<void()> route);
    void route(const QString &key);

    QHash<QString, std::function<void()>> m_routes;
};

} // namespace larkspire
