/*
 * Builds a volume's row once and repaints it from one value, m_inputs. The constructor runs
 * build() and then apply(); setInputs() runs apply() again when the inputs differ. apply() passes
 * the same inputs through one step each for icon, lines, button, snapshots, accessibility and
 * editor; VolumeRowRules decides what is shown, and the steps turn its answers into widgets.
 * Occasional widgets are made on first need, so their pointers may be null until then. User
 * actions leave through the callables in m_services, which may be empty and are tested first, or
 * through a signal.
 */
#include "Views/Main/VolumeRowView.h"

#include "Models/CustomMountPointEditorState.h"

#include "Views/Components/UsageText.h"

#include "Views/Components/AccessibleControl.h"
#include "Views/Components/AccessibilityLabels.h"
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
#include "Views/Main/InlineCustomMountPointEditor.h"
#include "Views/Main/SnapshotRowView.h"
#include "Views/Main/VolumeContextMenu.h"
#include "Views/Main/VolumeRowRules.h"
#include "Views/Main/RowStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// The icon's frame is 26 × 26 whatever it shows (ring, mark or the bare
// symbol), so the column never jumps. It stands in a 24-point column followed
// by 8 points and the row's usual 8-point spacing; the frame's extra 2 points
// come off that gap, which puts a partition's name right under its disk's name.
constexpr int kVolumeTextSpacing = 8;
// With the figures above this is 24 + 8 + 8 − 26 = 14 points, so the text starts 26 + 14 = 40
// points after the icon's left edge.
constexpr int kIconToText = RowStyle::kIconColumn + RowStyle::kIconTrailingPadding + kVolumeTextSpacing - RowStyle::kIconFrame;
// Counted from the row's own indent, which the column's left margin already holds. The toggle
// stands 32 points in, the list under it 32 + 16 = 48.
constexpr int kSnapshotIndent = 32;

// A small, wrapping label in the secondary colour for a status line. Plain text format keeps
// markup in a string from being interpreted. The caller places the label in a layout.
QLabel *captionLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(TextFit::scaled(label->font(), 0.85));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SystemColors::secondary(parent));
    label->setPalette(palette);
    return label;
}

} // namespace

VolumeRowView::VolumeRowView(const Inputs &inputs, std::shared_ptr<const PopoverServices> services, QWidget *parent)
    : QWidget(parent), m_inputs(inputs), m_services(std::move(services))
{
    // After this m_services is never null, so the rest of the class dereferences it without a test
    // and checks only the single callables.
    if (!m_services)
        m_services = std::make_shared<PopoverServices>();
    setObjectName(QStringLiteral("VolumeRowView"));
    build();
    apply();
}

// Runs once, before the first apply(), which uses the widgets made here without null tests. The
// main row takes index 0 of the column; the editor is later inserted at 1, and the snapshot toggle
// and list are appended at the end.
void VolumeRowView::build()
{
    // Only what every row shows is made here; status lines, badges, marks and
    // the snapshot list are made the first time the row shows them. A long list
    // of rows was mostly made of widgets it never showed.
    auto *column = new CachedVBoxLayout(this);
    // apply() sets these margins again, since a later set of inputs may carry another indent.
    column->setContentsMargins(m_inputs.indent, 0, 0, 0);
    column->setSpacing(2);

    m_mainRow = new HoverRow(this);
    m_mainRow->setObjectName(QStringLiteral("mainRow"));
    auto *mainLayout = new QHBoxLayout(m_mainRow);
    mainLayout->setContentsMargins(4, 4, 4, 4);
    mainLayout->setSpacing(0);
    column->addWidget(m_mainRow);

    // The button is a sibling of this area, not a child, so pressing Mount or Unmount does not
    // count as a click that reveals the volume.
    m_clickArea = new RowClickArea(m_mainRow);
    m_clickArea->setObjectName(QStringLiteral("clickArea"));
    auto *clickLayout = new QHBoxLayout(m_clickArea);
    clickLayout->setContentsMargins(2, 2, 2, 2);
    clickLayout->setSpacing(0);
    mainLayout->addWidget(m_clickArea, 1);

    // The icon: the drive symbol, drawn by the icon's frame itself, with one
    // mark over it (the marks share one grid cell). Every widget of a long
    // list takes part in the toolkit's walks at each opening and closing.
    m_icon = new QLabel(m_clickArea);
    m_icon->setObjectName(QStringLiteral("icon"));
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setFixedSize(RowStyle::kIconFrame, RowStyle::kIconFrame);
    auto *iconLayout = new QGridLayout(m_icon);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    clickLayout->addWidget(m_icon, 0, Qt::AlignVCenter);
    clickLayout->addSpacing(kIconToText);

    auto *text = new QWidget(m_clickArea);
    // The name stays at index 0 of this layout and placeLine() counts from there. Lines made later
    // find their parent, this text widget, through m_lines->parentWidget().
    m_lines = new QVBoxLayout(text);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(2);
    // Volume names are outside text, drawn as plain text; a long one takes two
    // lines at most (the accessible name keeps it whole).
    m_name = new ElidedLabel(Qt::ElideRight, text);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setMaximumLines(2);
    m_name->setFont(TextFit::scaled(m_name->font(), 1.0, true));
    m_lines->addWidget(m_name);
    clickLayout->addWidget(text, 1, Qt::AlignVCenter);

    m_button = new QPushButton(m_mainRow);
    m_button->setObjectName(QStringLiteral("mountButton"));
    // The row itself takes the keyboard (Return and Space run this button's action).
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFont(TextFit::scaled(m_button->font(), 0.85, true));
    mainLayout->addSpacing(8);
    mainLayout->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, &VolumeRowView::runPrimaryAction);

    // The inline custom-mount-point editor is made when it opens (layout index 1),
    // the snapshot toggle and list when the volume first has snapshots.

    connect(m_clickArea, &RowClickArea::clicked, this, &VolumeRowView::reveal);
    rowKeyboardNavigation(m_clickArea, [this] { runPrimaryAction(); });
    AccessibleControl::setPressAction(m_clickArea, [this] { runPrimaryAction(); });
    m_clickArea->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_clickArea, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // The menu is a child of the row, so without delete-on-close each right click would leave
        // one more menu alive until the row goes. popup() returns at once, and the menu lives on
        // after this handler.
        QMenu *menu = makeContextMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        m_mainRow->followPointerAfter(menu);
        menu->popup(m_clickArea->mapToGlobal(position));
    });
}

// Inserts a line by counting the earlier slots already filled. With only the read-only badge (slot
// 1) made, the usage line (slot 3) gets index 1 + 1 = 2, below the name and the badge; a verifying
// line (slot 0) made afterwards gets index 1 and pushes both down. Hidden lines count too, because
// they stay in the layout. m_lineSlots has one place for each of the eight LineSlot values, so a
// new slot needs a larger array.
void VolumeRowView::placeLine(QWidget *line, LineSlot slot, Qt::Alignment alignment)
{
    m_lineSlots[std::size_t(slot)] = line;
    // Under the name, in slot order among the lines made so far.
    int index = 1;
    for (std::size_t i = 0; i < std::size_t(slot); ++i)
        index += m_lineSlots[i] ? 1 : 0;
    m_lines->insertWidget(index, line, 0, alignment);
}

// Takes the member pointer by reference and fills it on the first call, so the result is never
// null. The slot and name matter only on that call; text and visibility are left to the caller.
QLabel *VolumeRowView::caption(QLabel *&label, LineSlot slot, const QString &name)
{
    if (!label) {
        label = captionLabel(m_lines->parentWidget(), name);
        placeLine(label, slot);
    }
    return label;
}

// Works like caption(), with the look chosen by slot: the custom mount point gets blue at 0.1 and
// a symbol, the warning badges orange at 0.15. Left alignment keeps a badge at its own width;
// without it the layout would stretch it across the text column.
StatusBadge *VolumeRowView::badge(StatusBadge *&badge, LineSlot slot, const QString &name)
{
    if (!badge) {
        const bool customMountPoint = slot == LineSlot::customMountPoint;
        badge = new StatusBadge(customMountPoint ? SystemColors::blue() : SystemColors::orange(),
                                customMountPoint ? 0.1 : 0.15, m_lines->parentWidget());
        badge->setObjectName(name);
        if (customMountPoint)
            badge->setSymbol(QStringLiteral("folder.badge.gearshape"));
        placeLine(badge, slot, Qt::AlignLeft);
    }
    return badge;
}

// Callers outside the class may ask for the ring before the row needs it, so it is made hidden,
// with a provisional progress and colour. applyIcon() sets the real ones and shows it when the
// overlay calls for it.
CircularProgressRing *VolumeRowView::ring()
{
    if (!m_ring) {
        m_ring = new CircularProgressRing(0, palette().color(QPalette::Highlight), 3, m_icon);
        m_ring->setObjectName(QStringLiteral("ring"));
        m_ring->setFixedSize(RowStyle::kIconFrame, RowStyle::kIconFrame);
        // Hidden before it joins the layout, because a layout shows a widget added under a visible
        // parent unless it was explicitly hidden.
        m_ring->hide();
        static_cast<QGridLayout *>(m_icon->layout())->addWidget(m_ring, 0, 0, Qt::AlignCenter);
    }
    return m_ring;
}

// One spinner serves both the verifying and the reconnecting overlay; applyIcon() changes its tool
// tip and accessible name. It shares grid cell (0, 0) with the ring and the error symbol, so all
// of them lie centred over the drive symbol.
ActivityIndicator *VolumeRowView::iconSpinner()
{
    if (!m_iconSpinner) {
        m_iconSpinner = new ActivityIndicator(ActivityIndicator::mini, m_icon);
        m_iconSpinner->setObjectName(QStringLiteral("iconSpinner"));
        static_cast<QGridLayout *>(m_icon->layout())->addWidget(m_iconSpinner, 0, 0, Qt::AlignCenter);
    }
    return m_iconSpinner;
}

QLabel *VolumeRowView::errorSymbol()
{
    if (!m_errorSymbol) {
        m_errorSymbol = new QLabel(m_icon);
        m_errorSymbol->setObjectName(QStringLiteral("errorSymbol"));
        static_cast<QGridLayout *>(m_icon->layout())->addWidget(m_errorSymbol, 0, 0, Qt::AlignCenter);
    }
    return m_errorSymbol;
}

ActivityIndicator *VolumeRowView::buttonSpinner()
{
    if (!m_buttonSpinner) {
        m_buttonSpinner = RowStyle::spinnerOver(m_button);
        m_buttonSpinner->setObjectName(QStringLiteral("buttonSpinner"));
    }
    return m_buttonSpinner;
}

// Must run at most once per row; applySnapshots() sees to that by testing m_snapshotToggle. The
// list starts empty and hidden, and its rows come from fillSnapshotList().
void VolumeRowView::makeSnapshotList()
{
    m_snapshotToggle = new QToolButton(this);
    m_snapshotToggle->setObjectName(QStringLiteral("snapshotToggle"));
    //: Snapshots section label
    m_snapshotToggle->setText(tr("Snapshots"));
    m_snapshotToggle->setCheckable(true);
    m_snapshotToggle->setAutoRaise(true);
    m_snapshotToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_snapshotToggle->setArrowType(Qt::RightArrow);
    m_snapshotToggle->setFocusPolicy(Qt::NoFocus);
    QFont toggleFont = TextFit::scaled(m_snapshotToggle->font(), 0.85);
    toggleFont.setWeight(QFont::DemiBold);
    m_snapshotToggle->setFont(toggleFont);
    QPalette togglePalette = m_snapshotToggle->palette();
    togglePalette.setColor(QPalette::ButtonText, SystemColors::secondary(this));
    m_snapshotToggle->setPalette(togglePalette);
    auto *toggleRow = new QHBoxLayout;
    toggleRow->setContentsMargins(kSnapshotIndent, 0, 0, 0);
    toggleRow->addWidget(m_snapshotToggle);
    toggleRow->addStretch(1);
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->addLayout(toggleRow);

    m_snapshotList = new QWidget(this);
    m_snapshotList->setObjectName(QStringLiteral("snapshotList"));
    auto *snapshotLayout = new QVBoxLayout(m_snapshotList);
    snapshotLayout->setContentsMargins(kSnapshotIndent + 16, 0, 0, 0);
    snapshotLayout->setSpacing(2);
    m_snapshotList->hide();
    column->addWidget(m_snapshotList);
    // Restores a state set before the toggle existed. This happens before the connection below, so
    // the handler does not run for it; the arrow is therefore set by hand, and applySnapshots()
    // fills and shows the list afterwards.
    m_snapshotToggle->setChecked(m_snapshotListOpen);
    m_snapshotToggle->setArrowType(m_snapshotListOpen ? Qt::DownArrow : Qt::RightArrow);
    // Both a user's click and setSnapshotListOpen() end here, which keeps the flag, the arrow and
    // the list in step.
    connect(m_snapshotToggle, &QToolButton::toggled, this, [this](bool open) {
        m_snapshotListOpen = open;
        m_snapshotToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        // The toggle may be switched while it is hidden for want of snapshots; the flag is then
        // kept, but no empty list appears.
        const bool shown = open && !m_inputs.volume.snapshots.isEmpty();
        if (shown)
            fillSnapshotList();
        m_snapshotList->setVisible(shown);
    });
}

// Without a toggle only the flag is stored, and makeSnapshotList() picks it up later. With one,
// setChecked() emits toggled on a real change and the connected handler does the rest; an
// unchanged state does nothing.
void VolumeRowView::setSnapshotListOpen(bool open)
{
    m_snapshotListOpen = open;
    if (m_snapshotToggle)
        m_snapshotToggle->setChecked(open);
}

// The menu is built from the inputs as they are now and is not updated when new ones arrive. Its
// editor entry only emits a signal: the editor opens or closes when later inputs change
// isCustomMountPointExpanded.
QMenu *VolumeRowView::makeContextMenu(QWidget *parent)
{
    VolumeContextMenu::Environment environment;
    environment.driveManager = m_services->driveManager;
    environment.persistence = m_services->persistence;
    environment.services = m_services;
    // The caller chooses the menu's parent, so the menu may outlive this row. The guarded pointer
    // turns null with the row, and the callback then does nothing.
    const QPointer<VolumeRowView> self(this);
    environment.toggleCustomMountPointEditor = [self] {
        if (self)
            Q_EMIT self->customMountPointEditorToggled(self->rowID());
    };
    return VolumeContextMenu::makeMenu(m_inputs.volume, m_inputs.state, environment, parent);
}

// The comparison covers each field of Inputs, so a refresh with equal content touches no widget
// and leaves the hover plate alone.
void VolumeRowView::setInputs(const Inputs &inputs)
{
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    apply();
}

QString VolumeRowView::rowID() const
{
    return VolumeRowContexts::rowID(m_inputs.context, m_inputs.volume.id);
}

// Runs for the first inputs and for each changed set. Since widgets persist between runs, each
// step must also hide or clear what the new inputs no longer call for, not only show what they
// add.
void VolumeRowView::apply()
{
    // New content under a pointer that has not moved: the plate comes back with its next move.
    m_mainRow->clearHover();
    layout()->setContentsMargins(m_inputs.indent, 0, 0, 0);
    const Volume &volume = m_inputs.volume;
    m_name->setText(volume.name);
    m_name->setToolTip(PlainToolTip::from(VolumeRowRules::duplicateUUIDMessage(volume)));
    m_name->setColor(volume.isMounted ? palette().color(QPalette::WindowText) : SystemColors::secondary(this));
    applyIcon();
    applyLines();
    applyButton();
    applySnapshots();
    applyAccessibility();
    applyEditor();
}

// Only a row with its editor open writes to the shared editor state; a closed one leaves it as it
// is.
void VolumeRowView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // As when the editor opens: the saved path, no error, no pending save or question.
    if (m_inputs.isCustomMountPointExpanded)
        CustomMountPointEditorState::shared().sync(m_inputs.state.customMountPoint);
}

// Handles three cases: an editor to close, one that stays open, and one to open. An open editor is
// kept and only told the new volume, so a refresh does not replace the field the user is typing in
// or move the focus.
void VolumeRowView::applyEditor()
{
    if (!m_inputs.isCustomMountPointExpanded) {
        if (m_editor) {
            // Focus in the editor goes back to its row, not on to the next control in the chain.
            const bool hadFocus = m_editor->isAncestorOf(QApplication::focusWidget());
            // The focus was looked up first because hiding the editor moves it away. Deletion
            // waits for the event loop, as the close may come from a handler inside the editor;
            // clearing the pointer at once lets a reopening make a new editor before the old one
            // is gone.
            m_editor->hide();
            m_editor->deleteLater();
            m_editor = nullptr;
            if (hadFocus)
                m_clickArea->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    if (m_editor) {
        m_editor->setVolume(m_inputs.volume);
        return;
    }
    m_editor = new InlineCustomMountPointEditor(m_inputs.volume, rowID(), m_services, this);
    // Index 1 is directly under the main row and above the snapshot toggle, whether or not that
    // exists yet.
    static_cast<QVBoxLayout *>(layout())->insertWidget(1, m_editor);
    // Shown before the focus request, since a hidden field cannot take the keyboard focus at once.
    m_editor->show();
    m_editor->pathField()->setFocus(Qt::OtherFocusReason);
}

// The overlay is a single value, so at most one of ring, error symbol and spinner is visible.
// Visibility is settled for all three first, which also creates the one needed; its content is set
// after that.
void VolumeRowView::applyIcon()
{
    const Volume &volume = m_inputs.volume;
    const QColor symbolColour = volume.isMounted ? palette().color(QPalette::Highlight)
                                                 : SystemColors::withOpacity(SystemColors::secondary(this), 0.6);
    m_icon->setPixmap(SymbolIcon::symbol(QStringLiteral("externaldrive"), 18, symbolColour, devicePixelRatioF()));

    const VolumeRowRules::IconOverlay overlay = VolumeRowRules::iconOverlay(volume, m_inputs.state);
    // The accessor creates the ring, so it is called only when the ring must show or already
    // exists. Calling it just to hide would give each row a ring it never uses. The error symbol
    // and the spinner follow the same pattern.
    if (const bool showsRing = overlay == VolumeRowRules::IconOverlay::ring; showsRing || m_ring)
        ring()->setVisible(showsRing);
    const bool storageError = overlay == VolumeRowRules::IconOverlay::storageError;
    if (storageError || m_errorSymbol)
        errorSymbol()->setVisible(storageError);
    const bool spinning = overlay == VolumeRowRules::IconOverlay::verifying
                          || overlay == VolumeRowRules::IconOverlay::reconnecting;
    if (spinning || m_iconSpinner)
        iconSpinner()->setVisible(spinning);

    // m_ring was created above in this case. The usage is dereferenced without a test, so
    // iconOverlay() must answer ring only for a volume that has a usage value.
    if (overlay == VolumeRowRules::IconOverlay::ring) {
        m_ring->setColor(RowStyle::ringColour(VolumeRowRules::ringTint(volume.usagePercentage, m_inputs.state.lowSpace.has_value()),
                                    this));
        m_ring->setProgress(*volume.usagePercentage);
    }
    // The same precondition holds here: this overlay must come only with a storageError that has a
    // value.
    if (overlay == VolumeRowRules::IconOverlay::storageError) {
        m_errorSymbol->setPixmap(SymbolIcon::symbol(QStringLiteral("exclamationmark.triangle.fill"), 12,
                                                    SystemColors::orange(), devicePixelRatioF()));
        m_errorSymbol->setToolTip(PlainToolTip::from(*volume.storageError));
        m_errorSymbol->setAccessibleName(*volume.storageError);
    }
    if (spinning) {
        const QString help = overlay == VolumeRowRules::IconOverlay::verifying
                                 //: Volume status: verification in progress
                                 ? tr("Verifying…")
                                 //: Keep-alive reconnect tooltip
                                 : tr("Reconnecting…");
        m_iconSpinner->setToolTip(help);
        m_iconSpinner->setAccessibleName(help);
    }
}

// Looks up each kind of line in the list from statusLines() and shows, updates or hides its
// widget. The order on screen comes from LineSlot, not from the list. The countdown and the
// custom-mount-point badge are not in that list and are settled separately at the end.
void VolumeRowView::applyLines()
{
    using Kind = VolumeRowRules::Line::Kind;
    const QList<VolumeRowRules::Line> lines = VolumeRowRules::statusLines(m_inputs.volume, m_inputs.state);
    // Returns the first line of a kind, or null when there is none. The pointer leads into the
    // local list and is valid only within this method.
    auto lineOf = [&lines](Kind kind) -> const VolumeRowRules::Line * {
        for (const VolumeRowRules::Line &line : lines)
            if (line.kind == kind)
                return &line;
        return nullptr;
    };
    auto showLabel = [&](QLabel *&label, LineSlot slot, Kind kind, const QString &name) {
        const VolumeRowRules::Line *line = lineOf(kind);
        if (line) {
            // The usage line wraps between its figures, never inside one.
            caption(label, slot, name)
                ->setText(kind == Kind::usage ? UsageText::breakingBetweenFigures(line->text) : line->text);
            label->setVisible(true);
        } else if (label) {
            label->setVisible(false);
        }
    };
    showLabel(m_verifyingLine, LineSlot::verifying, Kind::verifying, QStringLiteral("verifyingLine"));
    showLabel(m_usageLine, LineSlot::usage, Kind::usage, QStringLiteral("usageLine"));
    showLabel(m_reconnectingLine, LineSlot::reconnecting, Kind::reconnecting, QStringLiteral("reconnectingLine"));
    showLabel(m_unmountedLine, LineSlot::unmounted, Kind::unmounted, QStringLiteral("unmountedLine"));

    const VolumeRowRules::Line *readOnly = lineOf(Kind::readOnlyBadge);
    if (readOnly)
        badge(m_readOnlyBadge, LineSlot::readOnly, QStringLiteral("readOnlyBadge"))->setText(readOnly->text);
    if (m_readOnlyBadge)
        m_readOnlyBadge->setVisible(readOnly != nullptr);
    const VolumeRowRules::Line *almostFull = lineOf(Kind::almostFullBadge);
    if (almostFull) {
        badge(m_almostFullBadge, LineSlot::almostFull, QStringLiteral("almostFullBadge"))->setText(almostFull->text);
        m_almostFullBadge->setToolTip(PlainToolTip::from(almostFull->help));
        m_almostFullBadge->setAccessibleName(almostFull->help);
    }
    if (m_almostFullBadge)
        m_almostFullBadge->setVisible(almostFull != nullptr);

    const bool countdown = VolumeRowRules::showsCountdown(m_inputs.volume, m_inputs.state);
    if (countdown && !m_countdown) {
        m_countdown = new ReconnectStatusLine({}, {}, m_lines->parentWidget());
        placeLine(m_countdown, LineSlot::countdown);
    }
    if (countdown) {
        // The functions are replaced at each apply because the row may now show another volume.
        // They hold the services and the id by value, not the row, so they do not read m_inputs
        // later. Without a nextVolumeRetry callable the time is reported as unknown.
        const QString compositeID = m_inputs.volume.compositeId().value_or(QString());
        const std::shared_ptr<const PopoverServices> services = m_services;
        m_countdown->setFunctions(
            [services, compositeID]() -> std::optional<QDateTime> {
                return services->nextVolumeRetry ? services->nextVolumeRetry(compositeID) : std::nullopt;
            },
            [services] {
                if (services->reconnectNow)
                    services->reconnectNow();
            });
    }
    if (m_countdown)
        m_countdown->setVisible(countdown);

    const std::optional<QString> &customMountPoint = m_inputs.state.customMountPoint;
    if (customMountPoint) {
        StatusBadge *summary =
            badge(m_customMountPointBadge, LineSlot::customMountPoint, QStringLiteral("customMountPointBadge"));
        summary->setText(VolumeRowRules::customMountPointSummary(*customMountPoint));
        // Short of room the path loses its leading folders, not its middle:
        // the folder it ends in is what tells mount points apart.
        QStringList shorter;
        // Skipping empty parts drops the piece before the leading slash and those between doubled
        // slashes, so only real folder names are counted.
        const QStringList folders = customMountPoint->split(u'/', Qt::SkipEmptyParts);
        // For "/srv/media/films" there are three folders: kept runs from 2 to 1 and gives
        // "…/media/films", then "…/films". The full path is already the badge's text, so it is not
        // repeated. A path of one folder, or of none, gives no shorter text.
        for (qsizetype kept = folders.size() - 1; kept >= 1; --kept)
            shorter << VolumeRowRules::customMountPointSummary(QStringLiteral("…/")
                                                               + folders.mid(folders.size() - kept).join(u'/'));
        summary->setShorterTexts(shorter);
        m_customMountPointBadge->setToolTip(PlainToolTip::from(*customMountPoint));
    }
    if (m_customMountPointBadge)
        m_customMountPointBadge->setVisible(customMountPoint.has_value());
}

void VolumeRowView::applyButton()
{
    const VolumeRowRules::Button look = VolumeRowRules::button(m_inputs.volume);
    const QColor tint = look.isDestructive ? SystemColors::red() : SystemColors::blue();
    // A disabled button keeps the style's grey.
    QPalette palette = m_button->palette();
    // Set for both groups so that the tint stays when the window is no longer the active one.
    palette.setColor(QPalette::Active, QPalette::ButtonText, tint);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, tint);
    m_button->setPalette(palette);
    m_button->setToolTip(look.help);
    m_button->setAccessibleName(look.accessibleLabel);

    // The button keeps the size of its label while a progress indicator stands in for it.
    m_button->setText(look.title);
    m_button->setIcon(SymbolIcon::symbolIcon(look.symbol, tint));
    m_button->setMinimumSize(0, 0);
    // Measured while title and icon are in place. If the loading branch below cleared them first,
    // this would be the size of an empty button and the row's layout would shift when an operation
    // starts.
    m_button->setMinimumSize(m_button->sizeHint());
    if (m_inputs.isLoading) {
        m_button->setText(QString());
        m_button->setIcon(QIcon());
    }
    if (m_inputs.isLoading || m_buttonSpinner)
        buttonSpinner()->setVisible(m_inputs.isLoading);

    // Only the service for the current direction counts: a mounted volume needs unmountVolume, an
    // unmounted one mountVolume. A running verification is not tested here; runPrimaryAction()
    // does that at the press.
    const bool available = m_inputs.volume.isMounted ? bool(m_services->unmountVolume) : bool(m_services->mountVolume);
    m_button->setEnabled(!m_inputs.isLoading && available);
    AccessibleControl::setValue(m_button, AccessibilityLabels::busyValue(m_inputs.isLoading));
}

// A row that has never had snapshots returns before making anything. If the snapshots go away
// later, toggle and list are only hidden and the toggle stays checked, so an open list is open
// again when they return.
void VolumeRowView::applySnapshots()
{
    const QList<APFSSnapshot> &snapshots = m_inputs.volume.snapshots;
    if (!m_snapshotToggle) {
        if (snapshots.isEmpty())
            return;
        makeSnapshotList();
    }
    m_snapshotToggle->setVisible(!snapshots.isEmpty());
    const bool shown = !snapshots.isEmpty() && m_snapshotToggle->isChecked();
    // Its lines are made when the list opens: most lists stay closed, and
    // every widget of a long list takes part in the toolkit's walks at each
    // opening and closing of the popover, shown or not.
    if (shown)
        fillSnapshotList();
    m_snapshotList->setVisible(shown);
}

// Rebuilds the rows only when the snapshots differ from those last built. Callers run it just
// before showing the list, so a closed list may hold older rows until it opens. m_snapshotList
// must exist.
void VolumeRowView::fillSnapshotList()
{
    const QList<APFSSnapshot> &snapshots = m_inputs.volume.snapshots;
    if (snapshots == m_shownSnapshots)
        return;
    m_shownSnapshots = snapshots;
    QLayout *list = m_snapshotList->layout();
    // takeAt() hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted here. Taking index 0 each time empties the layout until it
    // returns null.
    while (QLayoutItem *item = list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const APFSSnapshot &snapshot : snapshots)
        list->addWidget(new SnapshotRowView(snapshot, m_snapshotList));
}

// Hands over a complete action list at each apply, the primary action first, so that names, paths
// and volumes match the current inputs.
void VolumeRowView::applyAccessibility()
{
    const Volume &volume = m_inputs.volume;
    m_clickArea->setAccessibleName(volume.name);
    m_clickArea->setAccessibleDescription(statusTexts().join(QStringLiteral(", ")));
    AccessibleControl::setValue(m_clickArea, VolumeRowRules::duplicateUUIDMessage(volume));

    QList<AccessibleControl::Action> actions;
    const bool primaryAvailable = volume.isMounted ? bool(m_services->unmountVolume) : bool(m_services->mountVolume);
    if (primaryAvailable)
        actions.append({VolumeRowRules::primaryActionName(volume), [this] { runPrimaryAction(); }, true});

    const QString path = volume.mountPoint.value_or(QString());
    const std::shared_ptr<const PopoverServices> services = m_services;
    for (const VolumeRowRules::AccessibilityAction &action :
         VolumeRowRules::accessibilityActions(volume, m_inputs.state)) {
        std::function<void()> run;
        using Kind = VolumeRowRules::AccessibilityAction::Kind;
        // Each case fills run only if its service exists; an empty run drops the action below.
        // There is no default case, so a compiler can warn when a new kind is not handled.
        switch (action.kind) {
        case Kind::reconnectNow:
            if (services->reconnectNow)
                run = [services] { services->reconnectNow(); };
            break;
        case Kind::openInFinder:
            if (services->revealInFileManager)
                run = [services, path] { services->revealInFileManager(path); };
            break;
        case Kind::copyPath:
            if (services->copyPath)
                run = [services, path] { services->copyPath(path); };
            break;
        case Kind::openInTerminal:
            if (services->openInTerminal)
                run = [services, path] { services->openInTerminal(path); };
            break;
        case Kind::verify:
            // The capture copies the Volume although the name is a reference here, so the action
            // keeps its own after m_inputs is replaced.
            if (services->verifyVolume)
                run = [services, volume] { services->verifyVolume(volume); };
            break;
        case Kind::rename:
            if (services->renameVolume)
                run = [services, volume] { services->renameVolume(volume); };
            break;
        }
        // An action whose service this build lacks is not offered.
        if (run)
            actions.append({action.name, std::move(run), action.isEnabled});
    }
    AccessibleControl::setActions(m_clickArea, actions);
}

// Built from the rules and not read from the widgets, so it also works while the row is hidden.
// The countdown's changing text is not part of it. applyAccessibility() joins the result into the
// description of the click area.
QStringList VolumeRowView::statusTexts() const
{
    QStringList texts;
    for (const VolumeRowRules::Line &line : VolumeRowRules::statusLines(m_inputs.volume, m_inputs.state))
        texts.append(line.text);
    if (m_inputs.state.customMountPoint)
        texts.append(VolumeRowRules::customMountPointSummary(*m_inputs.state.customMountPoint));
    return texts;
}

// The button, the keys and the accessibility press all come through here, so the busy and
// verifying test stands in this one place. If the service needed is missing, nothing happens.
void VolumeRowView::runPrimaryAction()
{
    if (!VolumeRowRules::runsPrimaryAction(m_inputs.isLoading, m_inputs.state))
        return;
    // Copies: the call may publish new state and so give this row new inputs.
    const Volume volume = m_inputs.volume;
    const std::shared_ptr<const PopoverServices> services = m_services;
    if (VolumeRowRules::primaryAction(volume) == VolumeRowRules::PrimaryAction::unmount) {
        if (services->unmountVolume)
            services->unmountVolume(volume);
    } else if (services->mountVolume) {
        services->mountVolume(volume);
    }
}

// Does nothing for an unmounted volume, one without a mount point, or when no reveal service is
// set. Path and services are copied before the call for the same reason as in runPrimaryAction().
void VolumeRowView::reveal()
{
    const Volume &volume = m_inputs.volume;
    if (!volume.isMounted || !volume.mountPoint || !m_services->revealInFileManager)
        return;
    const QString path = *volume.mountPoint;
    const std::shared_ptr<const PopoverServices> services = m_services;
    services->revealInFileManager(path);
}

} // namespace larkspire
