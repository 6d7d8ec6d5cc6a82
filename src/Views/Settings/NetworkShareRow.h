#pragma once

#include "Models/NetworkShare.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace larkspire {
class ActivityIndicator;
class ElidedLabel;
}
class QToolButton;

namespace larkspire {

class AlertPresenting;
class KeepAliveManager;
class NetworkMountManager;
class PersistenceManager;
class StatusBadge;

/// One saved share in the Network Shares tab: what it is, its badges, and
/// buttons to open, mount or unmount, edit and delete it.
class NetworkShareRow : public QWidget {
    Q_OBJECT
public:
    struct Services {
        NetworkMountManager *networkManager = nullptr;
        KeepAliveManager *keepAlive = nullptr;
        PersistenceManager *persistence = nullptr;
        /// Answers the delete confirmation and the Remove Anyway question.
        AlertPresenting *alerts = nullptr;
        /// Opens a folder in the file manager; empty: the platform's folder opener.
        std::function<void(const QString &)> openFolder;
    };

    NetworkShareRow(const NetworkShare &share, const Services &services, std::function<void()> onEdit,
                    std::function<void(const QString &, const QString &)> onError, QWidget *parent = nullptr);

    const NetworkShare &share() const { return m_share; }
    bool isMounted() const;
    bool isWorking() const { return m_working; }
    /// The badge titles shown, in order.
    QStringList badgeTitles() const;

    QToolButton *openButton() const { return m_open; }
    QToolButton *mountToggle() const { return m_toggle; }
    /// The small progress indicator the toggle shows while a mount or unmount runs.
    ActivityIndicator *mountProgress() const { return m_toggleProgress; }
    QToolButton *editButton() const { return m_edit; }
    QToolButton *deleteButton() const { return m_delete; }
    ElidedLabel *addressLabel() const { return m_address; }

private:
    void update();
    void toggleMount();
    void confirmDelete();
    void deleteShare();
    void removeShare();
    void setWorking(bool working);

    /// The badge of a share keep-alive stopped reconnecting: a wrong password,
    /// or none saved.
    /// Why the share is not reconnected for its password.
    enum class PasswordBadge { rejected, missing, storeMissing };
    static QString passwordBadgeTitle(PasswordBadge badge);
    static QString passwordBadgeHelp(PasswordBadge badge);

    NetworkShare m_share;
    Services m_services;
    std::function<void()> m_onEdit;
    std::function<void(const QString &, const QString &)> m_onError;
    bool m_working = false;

    QLabel *m_dot = nullptr;
    QList<StatusBadge *> m_badges;
    ElidedLabel *m_address = nullptr;
    QToolButton *m_open = nullptr;
    QToolButton *m_toggle = nullptr;
    ActivityIndicator *m_toggleProgress = nullptr;
    QToolButton *m_edit = nullptr;
    QToolButton *m_delete = nullptr;
};

} // namespace larkspire
