#pragma once

#include "Models/DiskModels.h"

#include <QWidget>

class QLabel;
class QMenu;
class QHBoxLayout;
class QPushButton;

namespace larkspire {

class ActivityIndicator;
class CircularProgressRing;
class DisclosureChevron;
class ElidedLabel;
class HoverRow;
class RowClickArea;

/// The header of a disk section: the chevron, the drive symbol with the
/// disk's usage ring (or its storage error), the disk's name with a SMART
/// warning, a second line (error, usage or connection), and the Eject button
/// for disks that can be ejected. A click, Return, Space or the default
/// accessibility action expands or collapses the section; its context menu
/// offers "Ignore This Disk" and "Eject".
class DiskHeaderRow : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        PhysicalDisk disk;
        bool isExpanded = true;
        /// The disk's id is among the disks being ejected.
        bool isEjecting = false;
        /// The inventory has not confirmed whether the disk is internal.
        bool isUnverified = false;
        /// An eject operation is available in this build.
        bool canEject = false;

        friend bool operator==(const Inputs &, const Inputs &) = default;
    };

    explicit DiskHeaderRow(const Inputs &inputs, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    void setInputs(const Inputs &inputs);

    RowClickArea *clickArea() const { return m_clickArea; }
    /// Null while the disk offers no eject.
    QPushButton *ejectButton() const;
    ElidedLabel *titleLabel() const { return m_title; }
    ElidedLabel *secondLine() const { return m_secondLine; }
    /// The SMART warning symbol; hidden unless the disk's SMART status is failing.
    /// Like the error mark and the eject spinner it is made the first time it
    /// is shown or asked for: every widget of a long list takes part in the
    /// toolkit's walks at each opening and closing, shown or not.
    QLabel *smartWarning();
    DisclosureChevron *chevron() const { return m_chevron; }
    CircularProgressRing *ring() const { return m_ring; }
    QLabel *errorSymbol();

    /// The context menu as it would open now (the caller owns it).
    QMenu *makeContextMenu(QWidget *parent);

Q_SIGNALS:
    void toggleRequested();
    void ejectRequested();
    void ignoreRequested();

private:
    void apply();
    ActivityIndicator *ejectSpinner();

    Inputs m_inputs;
    HoverRow *m_row = nullptr;
    RowClickArea *m_clickArea = nullptr;
    DisclosureChevron *m_chevron = nullptr;
    QWidget *m_icon = nullptr;
    CircularProgressRing *m_ring = nullptr;
    QLabel *m_errorSymbol = nullptr;
    QHBoxLayout *m_firstLine = nullptr;
    ElidedLabel *m_title = nullptr;
    QLabel *m_smartWarning = nullptr;
    ElidedLabel *m_secondLine = nullptr;
    QPushButton *m_ejectButton = nullptr;
    ActivityIndicator *m_ejectSpinner = nullptr;
};

} // namespace larkspire
