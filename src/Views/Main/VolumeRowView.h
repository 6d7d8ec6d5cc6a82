#pragma once

#include "Managers/VolumeRowContext.h"
#include "Managers/VolumeRowState.h"
#include "Models/DiskModels.h"
#include "Views/Main/PopoverServices.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace larkspire {

class ActivityIndicator;
class CircularProgressRing;
class ElidedLabel;
class HoverRow;
class InlineCustomMountPointEditor;
class ReconnectStatusLine;
class RowClickArea;
class StatusBadge;

/// The popover row of one volume: the drive symbol with its usage ring or a
/// status mark, the name, status lines, the custom-mount-point badge and the
/// Mount or Unmount button; under it, a volume with snapshots gets a
/// collapsible list of them.
///
/// The row shows only its inputs (the volume, its row state and two flags its
/// parent computes) and keeps its widgets when given new inputs, so focus and
/// hover survive a refresh. A click reveals a mounted volume in the file
/// manager; the button, Return, Space and the named accessibility action run
/// the primary action (mount or unmount), which does nothing while the volume
/// is busy or being verified.
class VolumeRowView : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        Volume volume;
        VolumeRowContext context = VolumeRowContext::disk;
        VolumeRowState state;
        /// An operation on the volume runs.
        bool isLoading = false;
        /// The inline custom-mount-point editor is open under this row.
        bool isCustomMountPointExpanded = false;
        /// Leading indent of the row in its list.
        int indent = 0;

        friend bool operator==(const Inputs &, const Inputs &) = default;
    };

    VolumeRowView(const Inputs &inputs, std::shared_ptr<const PopoverServices> services, QWidget *parent = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    /// Shows new inputs; the same inputs change nothing.
    void setInputs(const Inputs &inputs);

    /// "pinned:" or "disk:" followed by the volume id.
    QString rowID() const;

    /// Mount or unmount, unless busy or verifying.
    void runPrimaryAction();

    /// The main row (icon, texts and button) with its hover plate.
    HoverRow *mainRow() const { return m_mainRow; }
    /// The focusable, clickable part (icon, name and status lines).
    RowClickArea *clickArea() const { return m_clickArea; }
    QPushButton *mountButton() const { return m_button; }
    ElidedLabel *nameLabel() const { return m_name; }
    /// The usage ring; made the first time it is shown or asked for (an
    /// unmounted volume never shows one).
    CircularProgressRing *ring();
    /// The visible status texts in order (lines and badges), for tests and accessibility.
    QStringList statusTexts() const;
    QWidget *snapshotList() const { return m_snapshotList; }
    /// A new context menu built from the current inputs (the row opens one at
    /// each right click).
    QMenu *makeContextMenu(QWidget *parent);
    /// Whether the Snapshots list is open; a row keeps it while the volume has
    /// no snapshots, and one made open shows its list once they come.
    bool isSnapshotListOpen() const { return m_snapshotListOpen; }
    void setSnapshotListOpen(bool open);
    /// The snapshot toggle and list, made when the volume first has snapshots (null before).
    QToolButton *snapshotToggle() const { return m_snapshotToggle; }
    /// The inline custom-mount-point editor while it is open under the row.
    InlineCustomMountPointEditor *customMountPointEditor() const { return m_editor; }

protected:
    /// A row shown again with its editor open reloads the editor's path from
    /// the saved custom mount point.
    void showEvent(QShowEvent *event) override;

Q_SIGNALS:
    /// "Custom Mount Point Menu" was chosen: open or close the row's editor.
    void customMountPointEditorToggled(const QString &rowID);

private:
    /// The status lines and badges under the name, in their order there.
    enum class LineSlot { verifying, readOnly, almostFull, usage, reconnecting, countdown, unmounted, customMountPoint };

    void build();
    /// Puts a newly made line under the name, in its slot's place.
    void placeLine(QWidget *line, LineSlot slot, Qt::Alignment alignment = {});
    /// The line's caption, made on first use.
    QLabel *caption(QLabel *&label, LineSlot slot, const QString &name);
    /// The line's badge, made on first use.
    StatusBadge *badge(StatusBadge *&badge, LineSlot slot, const QString &name);
    ActivityIndicator *iconSpinner();
    QLabel *errorSymbol();
    ActivityIndicator *buttonSpinner();
    void makeSnapshotList();
    void apply();
    void applyIcon();
    void applyLines();
    void applyButton();
    void applySnapshots();
    /// Makes the snapshot list's lines for the volume's snapshots, unless it holds them.
    void fillSnapshotList();
    void applyAccessibility();
    void applyEditor();
    void reveal();

    Inputs m_inputs;
    std::shared_ptr<const PopoverServices> m_services;

    HoverRow *m_mainRow = nullptr;
    /// The icon's frame; it shows the drive symbol.
    QLabel *m_icon = nullptr;
    QVBoxLayout *m_lines = nullptr;
    std::array<QWidget *, 8> m_lineSlots{};
    RowClickArea *m_clickArea = nullptr;
    CircularProgressRing *m_ring = nullptr;
    ActivityIndicator *m_iconSpinner = nullptr;
    QLabel *m_errorSymbol = nullptr;
    ElidedLabel *m_name = nullptr;
    QLabel *m_verifyingLine = nullptr;
    StatusBadge *m_readOnlyBadge = nullptr;
    StatusBadge *m_almostFullBadge = nullptr;
    QLabel *m_usageLine = nullptr;
    QLabel *m_reconnectingLine = nullptr;
    ReconnectStatusLine *m_countdown = nullptr;
    QLabel *m_unmountedLine = nullptr;
    StatusBadge *m_customMountPointBadge = nullptr;
    QPushButton *m_button = nullptr;
    ActivityIndicator *m_buttonSpinner = nullptr;
    InlineCustomMountPointEditor *m_editor = nullptr;
    QToolButton *m_snapshotToggle = nullptr;
    QWidget *m_snapshotList = nullptr;
    QList<APFSSnapshot> m_shownSnapshots;
    bool m_snapshotListOpen = false;
};

} // namespace larkspire
