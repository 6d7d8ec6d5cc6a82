#pragma once

#include "Models/NetworkShare.h"
#include "Views/Main/NetworkShareRowRules.h"
#include "Views/Main/PopoverServices.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;

namespace larkspire {

class ActivityIndicator;
class DriveManager;
class NetworkMountManager;
class CircularProgressRing;
class ElidedLabel;
class HoverRow;
class ReconnectStatusLine;
class RowClickArea;
class StatusBadge;
class UserDefaults;

/// The popover row of one network share, saved or connected by hand: the
/// share symbol with its usage ring or a state dot, the name with its badges,
/// the capacity or state line, keep-alive's countdown while it reconnects the
/// share, and one button that mounts or ejects it.
///
/// Everything shown is derived anew from the share manager's and keep-alive's
/// published state whenever either changes (`NetworkShareRowRules`); the row
/// itself only knows whether an operation it started still runs. A click
/// reveals a mounted share in the file manager; the button, Return, Space and
/// the named accessibility action run `toggleMount`.
class NetworkShareMainRow : public QWidget {
    Q_OBJECT
public:
    NetworkShareMainRow(const NetworkShare &share, bool isManual, UserDefaults &defaults,
                        std::shared_ptr<const PopoverServices> services, QWidget *parent = nullptr);

    const NetworkShare &share() const { return m_share; }
    bool isManual() const { return m_isManual; }
    /// A saved share edited elsewhere; the same share changes nothing.
    void setShare(const NetworkShare &share);

    /// What the row shows now.
    NetworkShareRowRules::Derived derived() const;
    /// The row's one main action: eject when shown as mounted, else mount.
    /// Ignored while an operation this row started runs.
    void toggleMount();
    /// An operation started from this row runs.
    bool isWorking() const { return m_isWorking; }

    /// A new context menu from the current state (the row opens one at each right click).
    QMenu *makeContextMenu(QWidget *parent);

    HoverRow *mainRow() const { return m_mainRow; }
    RowClickArea *clickArea() const { return m_clickArea; }
    QPushButton *actionButton() const { return m_button; }
    ElidedLabel *nameLabel() const { return m_name; }
    QLabel *statusLabel() const { return m_status; }
    CircularProgressRing *ring() const { return m_ring; }
    /// The state dot shown while no capacity is known: true filled (mounted),
    /// false hollow; nothing while the ring stands instead.
    std::optional<bool> statusDotFilled() const;
    /// The badges shown, in order ("Deprecated", "Read-only", "Almost Full").
    QList<StatusBadge *> visibleBadges() const;
    ReconnectStatusLine *countdown() const { return m_countdown; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    class StatusDot;

    void build();
    /// Shows the current state now, or when shown again while hidden.
    void render();
    void apply();
    void applyButton(const NetworkShareRowRules::Derived &derived);
    void applyAccessibility(const NetworkShareRowRules::Derived &derived);
    NetworkShareRowRules::Inputs inputs() const;
    QString mountPoint() const;
    void reveal();
    void runMenuItem(NetworkShareRowRules::MenuItem item);
    /// The force choice of an unmount alert.
    static void forceUnmount(const QPointer<NetworkShareMainRow> &row, const QPointer<DriveManager> &drives,
                             const QPointer<NetworkMountManager> &manager, const NetworkShare &share);
    void setWorking(bool working);

    NetworkShare m_share;
    bool m_isManual;
    UserDefaults &m_defaults;
    std::shared_ptr<const PopoverServices> m_services;
    bool m_isWorking = false;
    bool m_stale = false;

    HoverRow *m_mainRow = nullptr;
    RowClickArea *m_clickArea = nullptr;
    QLabel *m_symbol = nullptr;
    StatusDot *m_dot = nullptr;
    CircularProgressRing *m_ring = nullptr;
    ElidedLabel *m_name = nullptr;
    StatusBadge *m_deprecatedBadge = nullptr;
    StatusBadge *m_readOnlyBadge = nullptr;
    StatusBadge *m_almostFullBadge = nullptr;
    QLabel *m_status = nullptr;
    ReconnectStatusLine *m_countdown = nullptr;
    QPushButton *m_button = nullptr;
    ActivityIndicator *m_buttonSpinner = nullptr;
};

} // namespace larkspire
