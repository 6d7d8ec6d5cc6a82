#pragma once

#include "Views/Main/HeaderActionsRules.h"
#include "Views/Main/PopoverServices.h"

#include <QWidget>
#include <memory>

class QLabel;

namespace larkspire {

class DriveManager;
class ToolbarTileButton;

/// The top line of the popover: the application's symbol and name, and seven
/// icon buttons acting on everything at once (expand or collapse all disk
/// sections, Unmount All, Eject All External Disks, Settings, Refresh Drives,
/// Check for Updates…, Quit). Each button shows whether its action is possible
/// and whether it runs; the actions belong to the managers.
class HeaderActionsView : public QWidget {
    Q_OBJECT
public:
    HeaderActionsView(DriveManager &driveManager, std::shared_ptr<const PopoverServices> services,
                      QWidget *parent = nullptr);

    /// The update controller allows a user-initiated check now.
    void setCanCheckForUpdates(bool canCheck);
    /// Without an update feed the Check for Updates button is hidden.
    void setHasUpdateFeed(bool hasFeed);

    /// Whether the last expand/collapse click collapsed every section.
    bool allCollapsed() const { return m_allCollapsed; }
    /// Collapses every disk section, or expands them after a collapse.
    void toggleExpansion();

    /// The seven buttons in order.
    QList<ToolbarTileButton *> buttons() const { return m_buttons; }
    ToolbarTileButton *button(HeaderActionsRules::Action action) const;
    QLabel *titleLabel() const { return m_title; }

    /// Shows the inventory's current state.
    void render();

Q_SIGNALS:
    void settingsRequested();
    void quitRequested();

private:
    void run(HeaderActionsRules::Action action);
    HeaderActionsRules::Inputs inputs() const;

    DriveManager &m_driveManager;
    std::shared_ptr<const PopoverServices> m_services;
    bool m_allCollapsed = false;
    bool m_canCheckForUpdates = false;
    bool m_hasUpdateFeed = true;
    QLabel *m_title = nullptr;
    QList<ToolbarTileButton *> m_buttons;
};

} // namespace larkspire
