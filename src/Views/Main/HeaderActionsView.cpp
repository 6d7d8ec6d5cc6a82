/*
 * Builds a row of icon, title and tiles, and redraws the tiles whenever the state behind them
 * changes. A signal of the drive manager or a changed setter value leads to render(), which has
 * inputs() gather a snapshot, passes it to HeaderActionsRules::buttons() and writes each returned
 * look to the tile at the same index. Clicks take the other direction: run() hands the action to
 * the manager, to a callback in the services or to a signal of this view. The constructor creates
 * the tiles before the first render(), since that indexes into them.
 */
#include "Views/Main/HeaderActionsView.h"

#include "Managers/DriveManager.h"
#include "Views/Components/AccessibilityLabels.h"
#include "Views/Components/AccessibleControl.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Components/ToolbarTileButton.h"

#include <QHBoxLayout>
#include <QLabel>

namespace larkspire {
namespace {

using HeaderAction = HeaderActionsRules::Action;

// The tile at index i of m_buttons carries out kOrder[i]. render() matches looks to tiles by index
// too, so this order has to agree with the order of HeaderActionsRules::buttons(); otherwise a
// tile would show one action and run another.
constexpr HeaderAction kOrder[] = {HeaderAction::toggleExpansion, HeaderAction::unmountAll, HeaderAction::ejectAll, HeaderAction::settings,
                             HeaderAction::refresh,         HeaderAction::checkForUpdates, HeaderAction::quit};

// The switch has no default, so a compiler can warn when a new action lacks a name. The return
// after it serves values outside the enumeration and gives an empty name.
QString objectNameOf(HeaderAction action)
{
    switch (action) {
    case HeaderAction::toggleExpansion:
        return QStringLiteral("expansionButton");
    case HeaderAction::unmountAll:
        return QStringLiteral("unmountAllButton");
    case HeaderAction::ejectAll:
        return QStringLiteral("ejectAllButton");
    case HeaderAction::settings:
        return QStringLiteral("settingsButton");
    case HeaderAction::refresh:
        return QStringLiteral("refreshButton");
    case HeaderAction::checkForUpdates:
        return QStringLiteral("checkForUpdatesButton");
    case HeaderAction::quit:
        return QStringLiteral("quitButton");
    }
    return {};
}

// Turns a tint into a colour for the given widget. Primary, secondary and faded depend on that
// widget, so they are worked out at each render() instead of being kept as constants.
QColor colourOf(HeaderActionsRules::Tint tint, const QWidget *widget)
{
    switch (tint) {
    case HeaderActionsRules::Tint::primary:
        return widget->palette().color(QPalette::WindowText);
    case HeaderActionsRules::Tint::secondary:
        return SystemColors::secondary(widget);
    case HeaderActionsRules::Tint::red:
        return SystemColors::red();
    case HeaderActionsRules::Tint::orange:
        return SystemColors::orange();
    case HeaderActionsRules::Tint::faded:
        return SystemColors::withOpacity(SystemColors::secondary(widget), 0.4);
    }
    return {};
}

} // namespace

HeaderActionsView::HeaderActionsView(DriveManager &driveManager, std::shared_ptr<const PopoverServices> services,
                                     QWidget *parent)
    : QWidget(parent), m_driveManager(driveManager), m_services(std::move(services))
{
    // A null argument becomes an empty set of services, so inputs() and run() can dereference
    // m_services unchecked. The single callbacks in it may still be empty and are tested before
    // each use.
    if (!m_services)
        m_services = std::make_shared<PopoverServices>();
    setObjectName(QStringLiteral("HeaderActionsView"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);

    auto *symbol = new QLabel(this);
    symbol->setObjectName(QStringLiteral("appSymbol"));
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("externaldrive.connected.to.line.below"), 20,
                                         SystemColors::blue(), devicePixelRatioF()));
    row->addWidget(symbol);

    m_title = new QLabel(tr("Larkspire"), this);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    row->addWidget(m_title);
    row->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    // Tiles are created in kOrder and appended in the same order, which is what makes the index
    // lookups in button() and render() valid.
    for (HeaderAction action : kOrder) {
        auto *button = new ToolbarTileButton(this);
        button->setObjectName(objectNameOf(action));
        button->setBackground(action == HeaderAction::quit
                                  ? SystemColors::withOpacity(SystemColors::red(), 0.10)
                                  : SystemColors::withOpacity(palette().color(QPalette::WindowText), 0.06));
        // The action is captured by value, as the loop variable is gone by the time of a click.
        // With this as context, the connection ends with the view.
        connect(button, &ToolbarTileButton::clicked, this, [this, action] { run(action); });
        buttons->addWidget(button);
        m_buttons.append(button);
    }
    row->addLayout(buttons);

    // The braced list needs one common pointer type, so a signal with a different signature can't
    // be added here and needs a connect of its own.
    for (auto signal : {&DriveManager::isUnmountingAllChanged, &DriveManager::busyEjectingDiskIDsChanged,
                        &DriveManager::isRefreshingChanged, &DriveManager::physicalDisksChanged,
                        &DriveManager::busyVolumeIDsChanged, &DriveManager::unverifiedDiskIDsChanged})
        connect(&m_driveManager, signal, this, &HeaderActionsView::render);
    render();
}

// Returns null for an action without a tile. The bound is the number of tiles, not the length of
// kOrder, so the lookup holds even while the row is being filled.
ToolbarTileButton *HeaderActionsView::button(HeaderAction action) const
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        if (kOrder[i] == action)
            return m_buttons[i];
    return nullptr;
}

void HeaderActionsView::setHasUpdateFeed(bool hasFeed)
{
    if (hasFeed == m_hasUpdateFeed)
        return;
    m_hasUpdateFeed = hasFeed;
    render();
}

void HeaderActionsView::setCanCheckForUpdates(bool canCheck)
{
    if (canCheck == m_canCheckForUpdates)
        return;
    m_canCheckForUpdates = canCheck;
    render();
}

HeaderActionsRules::Inputs HeaderActionsView::inputs() const
{
    HeaderActionsRules::Inputs in;
    in.allCollapsed = m_allCollapsed;
    // Candidates count only if the action itself can be run. The order of the tests matters: the
    // query is called last, after it is known to be set.
    in.hasUnmountAllCandidates =
        m_services->unmountAll && m_services->hasUnmountAllCandidates && m_services->hasUnmountAllCandidates();
    in.isUnmountingAll = m_driveManager.isUnmountingAll();
    in.hasEjectAllCandidates =
        m_services->ejectAll && m_services->hasEjectAllCandidates && m_services->hasEjectAllCandidates();
    in.isEjectingAnyDisk = !m_driveManager.busyEjectingDiskIDs().isEmpty();
    in.isRefreshing = m_driveManager.isRefreshing();
    // Needs both the controller's permission and a callback to carry out the check; either one
    // missing makes it false.
    in.canCheckForUpdates = m_canCheckForUpdates && bool(m_services->checkForUpdates);
    in.hasUpdateFeed = m_hasUpdateFeed;
    return in;
}

// Writes the whole look of all tiles on each call, so callers needn't say what changed. It relies
// on buttons() returning no more entries than there are tiles.
void HeaderActionsView::render()
{
    const QList<HeaderActionsRules::Button> wanted = HeaderActionsRules::buttons(inputs());
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const HeaderActionsRules::Button &look = wanted[i];
        ToolbarTileButton *button = m_buttons[i];
        button->setSymbol(look.symbol, colourOf(look.tint, this));
        button->setToolTip(look.help);
        button->setAccessibleName(look.help);
        button->setBusy(look.isBusy);
        button->setEnabled(look.isEnabled);
        // isHidden() is the tile's own flag, whereas isVisible() would also be false while the
        // popover is closed. The two values being equal means the tile is in the wrong state, so
        // setVisible() runs just on a real change.
        if (button->isHidden() == look.isVisible)
            button->setVisible(look.isVisible);
        if (look.canBeBusy)
            AccessibleControl::setValue(button, AccessibilityLabels::busyValue(look.isBusy));
    }
}

void HeaderActionsView::toggleExpansion()
{
    m_allCollapsed = !m_allCollapsed;
    render();
    // Sent after the flag is flipped, hence the negation: the first click turns m_allCollapsed
    // from false to true and broadcasts false, the second turns it back and broadcasts true.
    m_driveManager.broadcastDriveExpansion(!m_allCollapsed);
}

void HeaderActionsView::run(HeaderAction action)
{
    // A local share of the services keeps the callback being run alive until it returns, even if
    // it leads to the destruction of this view and its m_services.
    const std::shared_ptr<const PopoverServices> services = m_services;
    switch (action) {
    case HeaderAction::toggleExpansion:
        toggleExpansion();
        break;
    case HeaderAction::unmountAll:
        // A click that arrives while an unmount-all runs does nothing.
        if (!m_driveManager.isUnmountingAll() && services->unmountAll)
            services->unmountAll();
        break;
    case HeaderAction::ejectAll:
        if (services->ejectAll)
            services->ejectAll();
        break;
    case HeaderAction::settings:
        Q_EMIT settingsRequested();
        break;
    case HeaderAction::refresh:
        m_driveManager.refreshDrives(QoS::UserInitiated);
        if (services->refreshShareMountStatus)
            services->refreshShareMountStatus();
        break;
    case HeaderAction::checkForUpdates:
        if (services->checkForUpdates)
            services->checkForUpdates();
        break;
    case HeaderAction::quit:
        Q_EMIT quitRequested();
        break;
    }
}

} // namespace larkspire
