#pragma once

#include "Models/NetworkShare.h"
#include "Views/Main/PopoverServices.h"
#include "Views/Main/SectionHeaderView.h"
#include "Views/Main/ShareSectionHeaderRules.h"

#include <functional>
#include <memory>

namespace larkspire {

class ToolbarTileButton;

/// The header line over the saved shares: "Saved Network Shares" with Mount
/// All and Unmount All. A button with nothing to act on goes, but stays, busy
/// and disabled, while its operation runs, whoever started it (the popover, a
/// hot key, a Shortcuts action). Failures come back as one alert of the share
/// manager. Without a share manager both buttons stay disabled.
class SavedSharesSectionHeader : public SectionHeaderView {
    Q_OBJECT
public:
    SavedSharesSectionHeader(const QList<NetworkShare> &shares, std::shared_ptr<const PopoverServices> services,
                             QWidget *parent = nullptr);

    /// The saved shares in saved order, as the list passes them.
    void setShares(const QList<NetworkShare> &shares);
    const QList<NetworkShare> &shares() const { return m_shares; }

    ToolbarTileButton *mountAllButton() const { return m_mountAll; }
    ToolbarTileButton *unmountAllButton() const { return m_unmountAll; }
    /// What the buttons show now.
    ShareSectionHeaderRules::SavedButtons buttons() const;

    /// A header button in plain style: the symbol, or a small progress
    /// indicator while busy (then disabled); help text and accessibility label
    /// are the label.
    static ToolbarTileButton *button(const QString &systemImage, const QString &label, std::function<void()> action,
                                     QWidget *parent);
    static void setBusy(ToolbarTileButton *button, bool isBusy, bool isAvailable);

private:
    void mountAll();
    void unmountAll();
    void apply();

    QList<NetworkShare> m_shares;
    std::shared_ptr<const PopoverServices> m_services;
    ToolbarTileButton *m_mountAll = nullptr;
    ToolbarTileButton *m_unmountAll = nullptr;
};

} // namespace larkspire
