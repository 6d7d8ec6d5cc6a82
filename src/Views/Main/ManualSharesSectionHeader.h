#pragma once

#include "Views/Main/PopoverServices.h"
#include "Views/Main/SectionHeaderView.h"

#include <memory>

namespace larkspire {

class ToolbarTileButton;

/// The header line over the shares connected by hand: "Manually Connected
/// Shares" with Eject All, busy and disabled while such an eject runs (whoever
/// started it). Its failures make one "Eject Failed" alert whose force choice
/// re-runs only the shares that allow it.
class ManualSharesSectionHeader : public SectionHeaderView {
    Q_OBJECT
public:
    explicit ManualSharesSectionHeader(std::shared_ptr<const PopoverServices> services, QWidget *parent = nullptr);

    ToolbarTileButton *ejectAllButton() const { return m_ejectAll; }

private:
    void ejectAllManualShares();
    void apply();

    std::shared_ptr<const PopoverServices> m_services;
    ToolbarTileButton *m_ejectAll = nullptr;
};

} // namespace larkspire
