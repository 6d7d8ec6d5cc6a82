/*
 * Shows one network share as a popover row and runs its mount, eject and menu actions. The row
 * stores no mount state: inputs collects the managers' current sets, derived turns them into one
 * value, and apply writes that value to widgets which build made once. Signals, settings and a new
 * share go through render, which puts the work off until showEvent while the row is hidden.
 * Actions run the other way: toggleMount marks the row busy and calls the share manager, whose
 * answer clears the mark and publishes an alert on the disk inventory where one is due.
 */
#include "Views/Main/NetworkShareMainRow.h"

#include "Views/Components/UsageText.h"

#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/LowSpaceRules.h"
#include "Managers/NetworkMountManager.h"
#include "Platform/UserDefaults.h"
#include "Views/Components/AccessibilityLabels.h"
#include "Views/Components/AccessibleControl.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/CachedVBoxLayout.h"
#include "Views/Components/CircularProgressRing.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/HoverRow.h"
#include "Views/Components/PlainToolTip.h"
#include "Views/Components/ReconnectStatusLine.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Components/RowKeyboardNavigation.h"
#include "Views/Components/StatusBadge.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Components/TextFit.h"
#include "Views/Main/RowStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace larkspire {

namespace {

constexpr int kShareTextSpacing = 6;
constexpr int kDotSize = 6;

// Changes to other settings are ignored. A setting newly used by inputs has to be added here, or
// the row keeps its old look until something else renders it.
const QStringList kShareRowRenderingKeys = {QStringLiteral("lowSpaceWarningEnabled"), QStringLiteral("lowSpaceWarningPercent")};

/// Publishes an alert of the row on the inventory, which the shell shows.
void publish(DriveManager *drives, AppAlert alert)
{
    // Callers pass guarded pointers, which turn null once the inventory is gone; the alert is then
    // dropped.
    if (drives)
        drives->setUserActionError(alert);
}

} // namespace

/// The 6-point state mark at the symbol's lower trailing corner: filled green
/// for a mounted share, a hollow secondary circle otherwise.
class NetworkShareMainRow::StatusDot : public QWidget {
public:
    explicit StatusDot(QWidget *parent) : QWidget(parent)
    {
        // The circle is 6 wide and starts at 1, so the 8-wide widget leaves a margin of 1 on each
        // side for smoothed edges.
        setFixedSize(kDotSize + 2, kDotSize + 2);
        // The dot lies over the symbol's corner; presses on it have to reach what is beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    bool isFilled() const { return m_filled; }
    void setFilled(bool filled)
    {
        if (filled == m_filled)
            return;
        m_filled = filled;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle(1, 1, kDotSize, kDotSize);
        if (m_filled) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(SystemColors::green());
            painter.drawEllipse(circle);
        } else {
            painter.setPen(QPen(SystemColors::withOpacity(SystemColors::secondary(this), 0.6), 1));
            painter.setBrush(Qt::NoBrush);
            // A pen of width 1 straddles its path, so the path is drawn in by half: it runs from
            // 1.5 to 6.5 and the stroke's outer edge from 1 to 7, the same size as the filled
            // circle.
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }

private:
    bool m_filled = false;
};

NetworkShareMainRow::NetworkShareMainRow(const NetworkShare &share, bool isManual, UserDefaults &defaults,
                                         std::shared_ptr<const PopoverServices> services, QWidget *parent)
    : QWidget(parent), m_share(share), m_isManual(isManual), m_defaults(defaults), m_services(std::move(services))
{
    // The rest of the class reads m_services unchecked, so it must never be null; with an empty
    // set, the managers and operations are simply absent.
    if (!m_services)
        m_services = std::make_shared<PopoverServices>();
    setObjectName(QStringLiteral("NetworkShareMainRow"));
    build();

    // The row follows the state it is derived from, whoever changes it.
    if (NetworkMountManager *shares = m_services->shares) {
        // The loop compiles only while the three signals have the same type; one with other
        // parameters needs its own connect.
        for (auto signal : {&NetworkMountManager::mountedShareIDsChanged, &NetworkMountManager::readOnlyShareIDsChanged,
                            &NetworkMountManager::usageByShareIDChanged})
            connect(shares, signal, this, &NetworkShareMainRow::render);
    }
    if (KeepAliveManager *keepAlive = m_services->keepAlive)
        connect(keepAlive, &KeepAliveManager::reconnectingShareIDsChanged, this, &NetworkShareMainRow::render);
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (kShareRowRenderingKeys.contains(key))
            render();
    });
    // Calls apply and not render: a row under construction is not visible, so render would only
    // mark it stale and its first size would be measured from unfilled labels.
    apply();
}

void NetworkShareMainRow::build()
{
    auto *column = new CachedVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    m_mainRow = new HoverRow(this);
    m_mainRow->setObjectName(QStringLiteral("mainRow"));
    auto *mainLayout = new QHBoxLayout(m_mainRow);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    mainLayout->setSpacing(0);
    column->addWidget(m_mainRow);

    m_clickArea = new RowClickArea(m_mainRow);
    m_clickArea->setObjectName(QStringLiteral("clickArea"));
    auto *clickLayout = new QHBoxLayout(m_clickArea);
    clickLayout->setContentsMargins(2, 2, 2, 2);
    clickLayout->setSpacing(0);
    mainLayout->addWidget(m_clickArea, 1);

    // The symbol with the dot at its corner, or the ring over it: one cell.
    auto *icon = new QWidget(m_clickArea);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setFixedSize(RowStyle::kIconFrame, RowStyle::kIconFrame);
    auto *iconLayout = new QGridLayout(icon);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    m_symbol = new QLabel(icon);
    m_symbol->setObjectName(QStringLiteral("shareSymbol"));
    iconLayout->addWidget(m_symbol, 0, 0, Qt::AlignCenter);
    m_dot = new StatusDot(icon);
    m_dot->setObjectName(QStringLiteral("statusDot"));
    iconLayout->addWidget(m_dot, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    // The 0 and the highlight colour are only starting values; apply sets both once usage is
    // known.
    m_ring = new CircularProgressRing(0, palette().color(QPalette::Highlight), 3, icon);
    m_ring->setObjectName(QStringLiteral("ring"));
    m_ring->setFixedSize(RowStyle::kIconFrame, RowStyle::kIconFrame);
    iconLayout->addWidget(m_ring, 0, 0, Qt::AlignCenter);
    clickLayout->addWidget(icon, 0, Qt::AlignVCenter);
    // Makes up what the icon leaves of its column, so the text starts at kIconColumn +
    // kIconTrailingPadding + 8 from the layout's edge, whatever kIconFrame is.
    clickLayout->addSpacing(RowStyle::kIconColumn + RowStyle::kIconTrailingPadding + 8 - RowStyle::kIconFrame);

    auto *text = new QWidget(m_clickArea);
    auto *lines = new QVBoxLayout(text);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);

    auto *nameLine = new QHBoxLayout;
    nameLine->setContentsMargins(0, 0, 0, 0);
    nameLine->setSpacing(kShareTextSpacing);
    // Share names are outside text, drawn as plain text.
    m_name = new ElidedLabel(Qt::ElideRight, text);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaximumLines(2);
    m_name->setFont(TextFit::scaled(m_name->font(), 1.0, true));
    // The badges follow the name; the room left over goes after them.
    nameLine->addWidget(m_name);
    m_deprecatedBadge = new StatusBadge(SystemColors::secondary(this), 0.12, text);
    m_deprecatedBadge->setObjectName(QStringLiteral("deprecatedBadge"));
    nameLine->addWidget(m_deprecatedBadge, 0, Qt::AlignVCenter);
    m_readOnlyBadge = new StatusBadge(SystemColors::orange(), 0.15, text);
    m_readOnlyBadge->setObjectName(QStringLiteral("readOnlyBadge"));
    m_readOnlyBadge->setToolTip(tr("Mounts read-only: files on the share cannot be changed or deleted"));
    nameLine->addWidget(m_readOnlyBadge, 0, Qt::AlignVCenter);
    nameLine->addStretch(1);
    // Short of room the name is shortened, never a badge.
    for (StatusBadge *badge : {m_deprecatedBadge, m_readOnlyBadge})
        badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lines->addLayout(nameLine);

    m_almostFullBadge = new StatusBadge(SystemColors::orange(), 0.15, text);
    m_almostFullBadge->setObjectName(QStringLiteral("almostFullBadge"));
    m_almostFullBadge->setText(tr("Almost Full"));
    lines->addWidget(m_almostFullBadge, 0, Qt::AlignLeft);

    m_status = new QLabel(text);
    m_status->setObjectName(QStringLiteral("statusLine"));
    // By default a QLabel guesses the format; fixing it keeps a status that looks like markup
    // literal.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setFont(TextFit::scaled(m_status->font(), 0.85));
    QPalette statusPalette = m_status->palette();
    statusPalette.setColor(QPalette::WindowText, SystemColors::secondary(this));
    m_status->setPalette(statusPalette);
    lines->addWidget(m_status);

    // Starts with empty functions; apply supplies those for the share before it shows the line.
    m_countdown = new ReconnectStatusLine({}, {}, text);
    lines->addWidget(m_countdown);
    clickLayout->addWidget(text, 1, Qt::AlignVCenter);

    // A sibling of the click area and not its child, so pressing the button toggles the mount
    // without also counting as a click on the row.
    m_button = new QPushButton(m_mainRow);
    m_button->setObjectName(QStringLiteral("actionButton"));
    // The row takes the keyboard (Return and Space run this button's action).
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFont(TextFit::scaled(m_button->font(), 0.85, true));
    // A layout on the button itself keeps the indicator centred over the label at any button size.
    auto *overlay = new QGridLayout(m_button);
    overlay->setContentsMargins(0, 0, 0, 0);
    m_buttonSpinner = new ActivityIndicator(ActivityIndicator::small, m_button);
    m_buttonSpinner->setObjectName(QStringLiteral("buttonSpinner"));
    overlay->addWidget(m_buttonSpinner, 0, 0, Qt::AlignCenter);
    mainLayout->addSpacing(8);
    mainLayout->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, &NetworkShareMainRow::toggleMount);

    // The pointer and the keyboard differ here: a click reveals a mounted share, while the row's
    // key action and its accessible press both run toggleMount.
    connect(m_clickArea, &RowClickArea::clicked, this, &NetworkShareMainRow::reveal);
    rowKeyboardNavigation(m_clickArea, [this] { toggleMount(); });
    AccessibleControl::setPressAction(m_clickArea, [this] { toggleMount(); });
    // The whole row offers the menu, its button included.
    for (QWidget *target : {static_cast<QWidget *>(m_clickArea), static_cast<QWidget *>(m_button)}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this, [this, target](const QPoint &position) {
            QMenu *menu = makeContextMenu(this);
            // An empty menu is not opened at all.
            if (menu->isEmpty()) {
                delete menu;
                return;
            }
            // The row is the menu's parent, so without this every menu opened would stay in memory
            // until the row goes.
            menu->setAttribute(Qt::WA_DeleteOnClose);
            m_mainRow->followPointerAfter(menu);
            // The position is in the coordinates of the widget that was clicked, hence the mapping
            // through target. Unlike exec, popup returns at once, so no nested event loop runs
            // inside this handler.
            menu->popup(target->mapToGlobal(position));
        });
    }
}

void NetworkShareMainRow::setShare(const NetworkShare &share)
{
    // An equal share leaves the hover plate alone and costs no render.
    if (share == m_share)
        return;
    m_share = share;
    // New content under a pointer that has not moved: the plate comes back with its next move.
    m_mainRow->clearHover();
    render();
}

NetworkShareRowRules::Inputs NetworkShareMainRow::inputs() const
{
    NetworkShareRowRules::Inputs inputs;
    inputs.share = m_share;
    inputs.isManual = m_isManual;
    // Without a share manager or keep-alive their fields keep the defaults of Inputs, so the
    // derivation needs no null checks of its own.
    if (const NetworkMountManager *shares = m_services->shares) {
        inputs.mountedShareIDs = shares->mountedShareIDs();
        inputs.readOnlyShareIDs = shares->readOnlyShareIDs();
        inputs.usageByShareID = shares->usageByShareID();
    }
    if (const KeepAliveManager *keepAlive = m_services->keepAlive)
        inputs.reconnectingShareIDs = keepAlive->reconnectingShareIDs();
    inputs.lowSpaceThreshold = LowSpaceRules::threshold(m_defaults);
    return inputs;
}

// Computed afresh on every call and never stored, so reveal, toggleMount and the menu decide by
// the managers' state at that moment, even if the row was last drawn from an older one.
NetworkShareRowRules::Derived NetworkShareMainRow::derived() const
{
    return NetworkShareRowRules::derive(inputs());
}

void NetworkShareMainRow::render()
{
    // A closed popover costs nothing per publish; the row catches up when shown.
    if (!isVisible()) {
        // isVisible is also false while a parent is hidden, so this covers each row of a closed
        // popover. However many changes arrive meanwhile, they end in one apply.
        m_stale = true;
        return;
    }
    apply();
}

void NetworkShareMainRow::showEvent(QShowEvent *event)
{
    // Runs before the row is painted, so outdated content does not appear on screen.
    if (m_stale)
        apply();
    QWidget::showEvent(event);
}

void NetworkShareMainRow::apply()
{
    // Cleared here and not in showEvent, because apply is also called directly by the constructor
    // and setWorking and leaves the row current in those cases too.
    m_stale = false;
    const NetworkShareRowRules::Derived derived = this->derived();
    const bool mounted = derived.isShownAsMounted;

    const QColor symbolColour = mounted ? palette().color(QPalette::Highlight)
                                        : SystemColors::withOpacity(SystemColors::secondary(this), 0.6);
    m_symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("server.rack"), 18, symbolColour, devicePixelRatioF()));
    // Dot and ring share a cell and exclude each other: the ring stands for known usage, the dot
    // for a share without it, mounted or not.
    m_dot->setVisible(!derived.usage.has_value());
    m_dot->setFilled(mounted);
    m_ring->setVisible(derived.usage.has_value());
    if (derived.usage) {
        m_ring->setColor(RowStyle::ringColour(derived.ringTint, this));
        // A missing fraction draws an empty ring, and one above full is capped: 1.04 is drawn as
        // 1.0.
        m_ring->setProgress(std::min(derived.usedFraction.value_or(0), 1.0));
    }

    m_name->setText(m_share.name);
    m_name->setColor(mounted ? palette().color(QPalette::WindowText) : SystemColors::secondary(this));
    m_deprecatedBadge->setVisible(m_share.shareProtocol == ShareProtocol::afp);
    // Badges are picked by position: the AFP text must come first in the derived list. An empty
    // list would give an empty text here.
    if (m_share.shareProtocol == ShareProtocol::afp)
        m_deprecatedBadge->setText(derived.badges.value(0));
    m_readOnlyBadge->setVisible(derived.isReadOnly);
    // The read-only text must be the last badge. Unlike value(0), last() needs a non-empty list,
    // so the derivation has to add a badge whenever it sets isReadOnly.
    if (derived.isReadOnly)
        m_readOnlyBadge->setText(derived.badges.last());

    m_almostFullBadge->setVisible(derived.lowSpace.has_value());
    if (derived.lowSpace) {
        const QString help = NetworkShareRowRules::lowSpaceHelp(*derived.lowSpace);
        m_almostFullBadge->setToolTip(PlainToolTip::from(help));
        // Assistive technology gets the full explanation in place of the short label on the badge.
        m_almostFullBadge->setAccessibleName(help);
    }
    m_status->setText(derived.usage ? UsageText::breakingBetweenFigures(derived.statusText) : derived.statusText);

    if (derived.isReconnecting) {
        // The countdown keeps these functions after this call returns, so they hold a guarded
        // pointer and a copy of the id. Each apply during a reconnect replaces them, so a row
        // given another share asks for that share's retry date.
        const QPointer<KeepAliveManager> keepAlive = m_services->keepAlive;
        const QUuid id = m_share.id;
        m_countdown->setFunctions(
            [keepAlive, id]() -> std::optional<QDateTime> {
                return keepAlive ? keepAlive->nextRetryDate(id) : std::nullopt;
            },
            [keepAlive] {
                if (keepAlive)
                    keepAlive->sweepNow(true);
            });
    }
    // Made visible only after its functions are set, so it does not appear with those of an
    // earlier share.
    m_countdown->setVisible(derived.isReconnecting);

    applyButton(derived);
    applyAccessibility(derived);
}

void NetworkShareMainRow::applyButton(const NetworkShareRowRules::Derived &derived)
{
    const bool mounted = derived.isShownAsMounted;
    const QColor tint = mounted ? SystemColors::red() : SystemColors::blue();
    QPalette palette = m_button->palette();
    // Only the active and inactive groups take the tint; the disabled group keeps its own colour,
    // so a disabled button still looks disabled.
    palette.setColor(QPalette::Active, QPalette::ButtonText, tint);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, tint);
    m_button->setPalette(palette);
    //: Tooltip
    m_button->setToolTip(mounted ? tr("Eject", "Tooltip") : tr("Mount", "Tooltip"));
    m_button->setAccessibleName(AccessibilityLabels::action(
        mounted ? AccessibilityLabels::Action::eject : AccessibilityLabels::Action::mount, m_share.name));

    // The button keeps the size of its label while the indicator stands on it.
    m_button->setText(derived.buttonTitle);
    m_button->setIcon(SymbolIcon::symbolIcon(derived.buttonSymbol, tint));
    m_button->setMinimumSize(0, 0);
    // Measured while the title and icon are in place. After the busy branch below has emptied
    // them, the hint would be that of a blank button and the row's text would shift.
    m_button->setMinimumSize(m_button->sizeHint());
    if (m_isWorking) {
        m_button->setText(QString());
        m_button->setIcon(QIcon());
    }
    m_buttonSpinner->setVisible(m_isWorking);
    // Without a share manager there is nothing to mount with, so the button stays disabled whether
    // or not the row is busy.
    m_button->setEnabled(!m_isWorking && m_services->shares != nullptr);
    AccessibleControl::setValue(m_button, AccessibilityLabels::busyValue(m_isWorking));
}

void NetworkShareMainRow::applyAccessibility(const NetworkShareRowRules::Derived &derived)
{
    m_clickArea->setAccessibleName(m_share.name);
    // Read out as badges, low-space explanation, then status, because the row is one accessible
    // control and its labels would otherwise not be part of its description.
    QStringList description = derived.badges;
    if (derived.lowSpace)
        description.append(NetworkShareRowRules::lowSpaceHelp(*derived.lowSpace));
    description.append(derived.statusText);
    m_clickArea->setAccessibleDescription(description.join(QStringLiteral(", ")));

    // Rebuilt on every apply, since the titles and the menu items follow the mount state. Only the
    // toggle depends on the busy flag.
    QList<AccessibleControl::Action> actions;
    if (m_services->shares)
        actions.append({derived.buttonTitle, [this] { toggleMount(); }, !m_isWorking});
    for (NetworkShareRowRules::MenuItem item : derived.menuItems)
        actions.append({NetworkShareRowRules::menuItemTitle(item), [this, item] { runMenuItem(item); }, true});
    AccessibleControl::setActions(m_clickArea, actions);
}

std::optional<bool> NetworkShareMainRow::statusDotFilled() const
{
    // isHidden reports the row's own choice, whereas isVisible would also be false whenever the
    // popover is closed. No value means that the ring has taken the dot's place.
    if (m_dot->isHidden())
        return std::nullopt;
    return m_dot->isFilled();
}

QList<StatusBadge *> NetworkShareMainRow::visibleBadges() const
{
    QList<StatusBadge *> badges;
    for (StatusBadge *badge : {m_deprecatedBadge, m_readOnlyBadge, m_almostFullBadge})
        if (!badge->isHidden())
            badges.append(badge);
    return badges;
}

QString NetworkShareMainRow::mountPoint() const
{
    // Asked of the manager each time and not remembered; without a manager the path is empty and
    // the menu items that need one do nothing.
    return m_services->shares ? m_services->shares->getMountPoint(m_share) : QString();
}

void NetworkShareMainRow::reveal()
{
    // A click on a share that is not mounted has nothing to show and does not mount it.
    if (!derived().isShownAsMounted)
        return;
    runMenuItem(NetworkShareRowRules::MenuItem::openInFinder);
}

void NetworkShareMainRow::runMenuItem(NetworkShareRowRules::MenuItem item)
{
    // Copies: an action may publish state that renders this row again.
    const std::shared_ptr<const PopoverServices> services = m_services;
    // Looked up when the item runs and not when the menu opened, as the mount may have changed
    // while the menu stood open.
    const QString path = mountPoint();
    switch (item) {
    case NetworkShareRowRules::MenuItem::reconnectNow:
        // No share id is passed: the request goes to keep-alive as a whole, not for this share
        // alone.
        if (services->keepAlive)
            services->keepAlive->sweepNow(true);
        return;
    case NetworkShareRowRules::MenuItem::openInFinder:
        // Both the operation and the path may be absent; either way the item does nothing. The two
        // cases below keep the same rule.
        if (services->revealInFileManager && !path.isEmpty())
            services->revealInFileManager(path);
        return;
    case NetworkShareRowRules::MenuItem::copyPath:
        if (services->copyPath && !path.isEmpty())
            services->copyPath(path);
        return;
    case NetworkShareRowRules::MenuItem::openInTerminal:
        if (services->openInTerminal && !path.isEmpty())
            services->openInTerminal(path);
        return;
    }
}

QMenu *NetworkShareMainRow::makeContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("shareContextMenu"));
    const QColor ink = menu->palette().color(QPalette::WindowText);
    const QPointer<NetworkShareMainRow> self(this);
    for (NetworkShareRowRules::MenuItem item : derived().menuItems) {
        QAction *action = menu->addAction(SymbolIcon::symbolIcon(NetworkShareRowRules::menuItemSymbol(item), ink),
                                          NetworkShareRowRules::menuItemTitle(item));
        // The menu is the connection's context and its parent is the caller's choice, so it may
        // outlive the row; the guarded pointer covers that case.
        connect(action, &QAction::triggered, menu, [self, item] {
            if (self)
                self->runMenuItem(item);
        });
    }
    return menu;
}

void NetworkShareMainRow::setWorking(bool working)
{
    if (working == m_isWorking)
        return;
    m_isWorking = working;
    // Goes straight to apply and not through render, so a hidden row is brought up to date as
    // well.
    apply();
}

void NetworkShareMainRow::toggleMount()
{
    NetworkMountManager *shares = m_services->shares;
    // The key and accessible actions do not pass through the disabled button, so a second request
    // during a running one has to be stopped here.
    if (m_isWorking || !shares)
        return;
    // A copy for the answers below: setShare may give the row another share before they arrive.
    const NetworkShare share = m_share;
    const bool eject = derived().isShownAsMounted;
    // Has to come before the request. If the answer arrived during the call itself, setting the
    // flag afterwards would leave the row busy for good.
    setWorking(true);
    // The row may go (the share left the list) before the answer comes; the
    // alert is still the user's.
    const QPointer<NetworkShareMainRow> self(this);
    const QPointer<DriveManager> drives = m_services->driveManager;
    const QPointer<NetworkMountManager> manager = shares;
    if (eject) {
        shares->attemptUnmount(
            share, false, [self, drives, manager, share](const std::optional<NetworkMountPlan::UnmountFailure> &failure) {
                // The flag is cleared before the alert is published, so the row is idle again by
                // the time the user can choose to force the unmount.
                if (self)
                    self->setWorking(false);
                if (!failure)
                    return;
                // The alert's force choice carries its own copies, so it works however late it is
                // taken and whether or not the row still exists.
                publish(drives, NetworkShareRowRules::unmountFailureAlert(*failure, [self, drives, manager, share] {
                            forceUnmount(self, drives, manager, share);
                        }));
            });
        return;
    }
    shares->mounter().mount(share, true, [self, drives, manager, share](bool success,
                                                                        const std::optional<QString> &message) {
        if (self)
            self->setWorking(false);
        // Needs only the manager, so the follow-up to a successful mount happens even if the row
        // has gone.
        if (success && manager)
            manager->openInFinderAfterMounting(share, MountTrigger::popover);
        // Asked after success as well as failure; mountAlert alone decides whether there is
        // something to tell.
        if (const std::optional<AppAlert> alert = NetworkShareRowRules::mountAlert(success, message))
            publish(drives, *alert);
    });
}

// Takes everything as arguments and uses no member of a particular row, because it runs from an
// alert that can outlive the row that raised it.
void NetworkShareMainRow::forceUnmount(const QPointer<NetworkShareMainRow> &row, const QPointer<DriveManager> &drives,
                                       const QPointer<NetworkMountManager> &manager, const NetworkShare &share)
{
    // The row may have gone meanwhile: the share is forced all the same.
    if (!manager)
        return;
    if (row)
        row->setWorking(true);
    // The parameters are references, but the capture copies the guarded pointers, so the answer
    // may come after the caller's have gone.
    manager->forceUnmount(share, [row, drives](bool success, const std::optional<QString> &message) {
        if (row)
            row->setWorking(false);
        // A forced unmount that fails is told once, with no further choice.
        if (const std::optional<AppAlert> alert = NetworkShareRowRules::forcedUnmountAlert(success, message))
            publish(drives, *alert);
    });
}

} // namespace larkspire
