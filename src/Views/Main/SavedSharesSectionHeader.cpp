/*
 * Keeps two header buttons in step with the share manager's bulk operations. Manager signals and a
 * changed share list both lead to `apply`, which asks the rules for the current state and sets
 * visibility, busy look and enabling together. Clicks go the other way, starting an operation on
 * the manager, whose own signals then bring the buttons up to date.
 */
#include "Views/Main/SavedSharesSectionHeader.h"

#include "Managers/NetworkMountManager.h"
#include "Views/Components/AccessibilityLabels.h"
#include "Views/Components/AccessibleControl.h"
#include "Views/Components/ToolbarTileButton.h"

#include <QHBoxLayout>
#include <QPointer>

namespace larkspire {

SavedSharesSectionHeader::SavedSharesSectionHeader(const QList<NetworkShare> &shares,
                                                   std::shared_ptr<const PopoverServices> services, QWidget *parent)
    //: Section header
    : SectionHeaderView(tr("Saved Network Shares"), QStringLiteral("server.rack"), parent),
      m_shares(shares),
      m_services(std::move(services))
{
    // Replaces a null pointer with an empty set of services, so the other methods can dereference
    // `m_services` and need to test only the manager inside it.
    if (!m_services)
        m_services = std::make_shared<PopoverServices>();
    setObjectName(QStringLiteral("SavedSharesSectionHeader"));
    m_mountAll = button(QStringLiteral("arrow.up.circle.fill"), tr("Mount All Saved Shares"), [this] { mountAll(); },
                        this);
    m_mountAll->setObjectName(QStringLiteral("mountAllButton"));
    m_unmountAll = button(QStringLiteral("eject.circle.fill"), tr("Unmount All Saved Shares"),
                          [this] { unmountAll(); }, this);
    m_unmountAll->setObjectName(QStringLiteral("unmountAllButton"));
    // The cast is unchecked and relies on the base class having installed a horizontal layout;
    // changing that layout's type means changing this line too.
    auto *row = static_cast<QHBoxLayout *>(layout());
    row->addWidget(m_mountAll);
    row->addWidget(m_unmountAll);

    if (NetworkMountManager *manager = m_services->shares) {
        // The loop works because the three signals have the same pointer type. Passing `this` as
        // the receiver ends the connections when the header is destroyed.
        for (auto signal : {&NetworkMountManager::mountedShareIDsChanged,
                            &NetworkMountManager::isMountingSavedSharesChanged,
                            &NetworkMountManager::isUnmountingSavedSharesChanged})
            connect(manager, signal, this, &SavedSharesSectionHeader::apply);
    }
    // Sets the first state, since signals report only later changes; without a manager it is also
    // what disables the buttons.
    apply();
}

ToolbarTileButton *SavedSharesSectionHeader::button(const QString &systemImage, const QString &label,
                                                    std::function<void()> action, QWidget *parent)
{
    auto *made = new ToolbarTileButton(parent);
    // The colour is read from the parent's palette once, here, so a later palette change does not
    // reach the symbol through this code.
    made->setSymbol(systemImage, parent->palette().color(QPalette::WindowText));
    made->setBackground(Qt::transparent);
    made->setToolTip(label);
    made->setAccessibleName(label);
    // `parent` is the connection's context, so the action stops being called once the parent is
    // gone. Whatever the action captures must live at least as long as that.
    QObject::connect(made, &QToolButton::clicked, parent, [action = std::move(action)] { action(); });
    return made;
}

void SavedSharesSectionHeader::setBusy(ToolbarTileButton *button, bool isBusy, bool isAvailable)
{
    button->setBusy(isBusy);
    // Busy wins over available: a running operation disables the button even when a manager is
    // present.
    button->setEnabled(!isBusy && isAvailable);
    AccessibleControl::setValue(button, AccessibilityLabels::busyValue(isBusy));
}

void SavedSharesSectionHeader::setShares(const QList<NetworkShare> &shares)
{
    // An equal list returns early, so passing the same shares repeatedly costs no update.
    if (shares == m_shares)
        return;
    m_shares = shares;
    apply();
}

ShareSectionHeaderRules::SavedButtons SavedSharesSectionHeader::buttons() const
{
    const NetworkMountManager *manager = m_services->shares;
    // Without a manager nothing counts as mounted or running, and the rules decide visibility from
    // the shares alone.
    if (!manager)
        return ShareSectionHeaderRules::savedButtons(m_shares, {}, false, false);
    return ShareSectionHeaderRules::savedButtons(m_shares, manager->mountedShareIDs(),
                                                 manager->isMountingSavedShares(), manager->isUnmountingSavedShares());
}

void SavedSharesSectionHeader::apply()
{
    const ShareSectionHeaderRules::SavedButtons shown = buttons();
    const bool available = m_services->shares != nullptr;
    m_mountAll->setVisible(shown.mountAll.isShown);
    // Set even when the button was just hidden, so it is already correct when it is shown again.
    setBusy(m_mountAll, shown.mountAll.isBusy, available);
    m_unmountAll->setVisible(shown.unmountAll.isShown);
    setBusy(m_unmountAll, shown.unmountAll.isBusy, available);
}

void SavedSharesSectionHeader::mountAll()
{
    NetworkMountManager *manager = m_services->shares;
    // Asks the manager directly instead of relying on the button's look, so a run started
    // elsewhere is not started a second time.
    if (!manager || manager->isMountingSavedShares())
        return;
    // The callback captures nothing from the header, so the result can still be reported if the
    // header is destroyed before the mounts finish.
    manager->mountAllShares(MountTrigger::popover, [](const QList<NetworkMountManager::ShareMountFailure> &failures) {
        NetworkMountManager::reportMountAllFailures(failures);
    });
}

void SavedSharesSectionHeader::unmountAll()
{
    NetworkMountManager *manager = m_services->shares;
    // Checks only for a running unmount; a running mount of the saved shares does not stop this
    // call here.
    if (!manager || manager->isUnmountingSavedShares())
        return;
    manager->unmountAllShares([](const QList<NetworkMountManager::ShareUnmountFailure> &failures) {
        NetworkMountManager::reportUnmountAllFailures(failures, true);
    });
}

} // namespace larkspire
