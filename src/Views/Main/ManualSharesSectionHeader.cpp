/*
 * Puts an eject button on a section header and ties it to the share manager. A click starts the
 * manager's bulk unmount; the manager's own signal then brings apply to redraw the button, so the
 * header keeps no busy flag. Failures go from the unmount's answer to the disk inventory as an
 * alert.
 */
#include "Views/Main/ManualSharesSectionHeader.h"

#include "Managers/DriveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Views/Components/ToolbarTileButton.h"
#include "Views/Main/SavedSharesSectionHeader.h"
#include "Views/Main/ShareSectionHeaderRules.h"

#include <QHBoxLayout>
#include <QPointer>

namespace larkspire {

ManualSharesSectionHeader::ManualSharesSectionHeader(std::shared_ptr<const PopoverServices> services, QWidget *parent)
    //: Section header
    : SectionHeaderView(tr("Manually Connected Shares"), QStringLiteral("network"), parent),
      m_services(std::move(services))
{
    // Later code reads m_services without a check, so null becomes an empty set of services.
    if (!m_services)
        m_services = std::make_shared<PopoverServices>();
    setObjectName(QStringLiteral("ManualSharesSectionHeader"));
    m_ejectAll = SavedSharesSectionHeader::button(QStringLiteral("eject.circle.fill"),
                                                  tr("Eject All Manually Connected Shares"),
                                                  [this] { ejectAllManualShares(); }, this);
    m_ejectAll->setObjectName(QStringLiteral("ejectAllButton"));
    // Relies on the base class having installed a QHBoxLayout; the cast does not check.
    static_cast<QHBoxLayout *>(layout())->addWidget(m_ejectAll);
    if (NetworkMountManager *manager = m_services->shares)
        connect(manager, &NetworkMountManager::isUnmountingManualSharesChanged, this,
                &ManualSharesSectionHeader::apply);
    apply();
}

void ManualSharesSectionHeader::apply()
{
    const NetworkMountManager *manager = m_services->shares;
    SavedSharesSectionHeader::setBusy(m_ejectAll, manager && manager->isUnmountingManualShares(), manager != nullptr);
}

void ManualSharesSectionHeader::ejectAllManualShares()
{
    NetworkMountManager *manager = m_services->shares;
    // Tested again at the click, so that a running eject is not started twice.
    if (!manager || manager->isUnmountingManualShares())
        return;
    // The answer captures guarded managers and not the header, so failures are still reported
    // after the header is gone.
    const QPointer<NetworkMountManager> shares = manager;
    const QPointer<DriveManager> drives = m_services->driveManager;
    manager->unmountAllManuallyConnectedShares(
        [shares, drives](const QList<NetworkMountManager::ShareUnmountFailure> &failures) {
            if (shares && drives)
                ShareSectionHeaderRules::reportEjectFailures(failures, true, *shares, *drives);
        });
}

} // namespace larkspire
