/*
 * Shows one disk's state and turns user input into signals, without changing any state of the disk
 * or the section itself. The constructor builds the fixed widgets, and apply() fills them from
 * m_inputs, both at the start and after each setInputs() that brings a difference. A toggle
 * request therefore shows no effect until the owner sends inputs with a new isExpanded. The SMART
 * warning, the error mark and the eject spinner are made on demand by their accessors, and apply()
 * calls these when the state needs the widget or when it already exists. The button and the
 * context menu take their eject conditions from the same rules.
 */
#include "Views/Main/DiskHeaderRow.h"

#include "Views/Components/AccessibilityLabels.h"
#include "Views/Components/AccessibleControl.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/CircularProgressRing.h"
#include "Views/Components/DisclosureChevron.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/HoverRow.h"
#include "Views/Components/PlainToolTip.h"
#include "Views/Components/RowClickArea.h"
#include "Views/Components/RowKeyboardNavigation.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Main/DiskSectionRules.h"
#include "Views/Main/RowStyle.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {
// The ring is centred in the icon's frame, which leaves (40 - 32) / 2 = 4 pixels on each side of
// it.
constexpr int kDiskIconFrame = 40;
constexpr int kRingFrame = 32;
constexpr qreal kRingLineWidth = 3.5;
} // namespace

DiskHeaderRow::DiskHeaderRow(const Inputs &inputs, QWidget *parent) : QWidget(parent), m_inputs(inputs)
{
    setObjectName(QStringLiteral("DiskHeaderRow"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_row = new HoverRow(this);
    outer->addWidget(m_row);
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(0);

    // The click area takes all the width that the Eject button leaves. The button is its sibling,
    // not its child, so a press on Eject does not also toggle the section.
    m_clickArea = new RowClickArea(m_row);
    m_clickArea->setObjectName(QStringLiteral("clickArea"));
    // With this policy Qt emits customContextMenuRequested, which is connected below, instead of
    // calling the widget's own context menu handler.
    m_clickArea->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *click = new QHBoxLayout(m_clickArea);
    click->setContentsMargins(2, 2, 2, 2);
    click->setSpacing(6);
    row->addWidget(m_clickArea, 1);

    m_chevron = new DisclosureChevron(m_clickArea);
    m_chevron->setObjectName(QStringLiteral("chevron"));
    click->addWidget(m_chevron);

    // The icon's frame draws the drive symbol itself; the ring and the error
    // mark stand over it in one grid cell.
    auto *icon = new QLabel(m_clickArea);
    m_icon = icon;
    icon->setFixedSize(kDiskIconFrame, kDiskIconFrame);
    icon->setAlignment(Qt::AlignCenter);
    // One symbol for every disk type and bus.
    icon->setPixmap(SymbolIcon::symbol(QStringLiteral("internaldrive.fill"), 22,
                                       palette().color(QPalette::WindowText), devicePixelRatioF()));
    auto *iconLayout = new QGridLayout(icon);
    iconLayout->setContentsMargins(0, 0, 0, 0);
    m_ring = new CircularProgressRing(0, SystemColors::purple(), kRingLineWidth, icon);
    m_ring->setObjectName(QStringLiteral("ring"));
    m_ring->setFixedSize(kRingFrame, kRingFrame);
    iconLayout->addWidget(m_ring, 0, 0, Qt::AlignCenter);
    click->addWidget(icon);

    auto *text = new QWidget(m_clickArea);
    auto *lines = new QVBoxLayout(text);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto *first = new QHBoxLayout;
    // Kept as a member because smartWarning() adds its symbol to the end of this line later.
    m_firstLine = first;
    first->setSpacing(4);
    // A disk's name is outside text, drawn as plain text, on two lines at most.
    m_title = new ElidedLabel(Qt::ElideRight, text);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setMaximumLines(2);
    QFont headline = m_title->font();
    headline.setBold(true);
    m_title->setFont(headline);
    first->addWidget(m_title, 1);
    lines->addLayout(first);
    m_secondLine = new ElidedLabel(Qt::ElideRight, text);
    m_secondLine->setObjectName(QStringLiteral("secondLine"));
    QFont caption = m_secondLine->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_secondLine->setFont(caption);
    lines->addWidget(m_secondLine);
    click->addWidget(text, 1);

    m_ejectButton = new QPushButton(m_row);
    m_ejectButton->setObjectName(QStringLiteral("ejectButton"));
    // A click on the button leaves the keyboard focus where it was, and Tab passes the button by;
    // the context menu offers the same action.
    m_ejectButton->setFocusPolicy(Qt::NoFocus);
    m_ejectButton->setIcon(SymbolIcon::symbolIcon(QStringLiteral("eject.fill"), SystemColors::purple()));
    // Measured after the icon is set, since the size hint depends on it: a hint 24 high gives a
    // button of 32 by 24. The fixed size also keeps the row steady when apply() removes the icon
    // during an eject.
    m_ejectButton->setFixedSize(m_ejectButton->sizeHint().height() + 8, m_ejectButton->sizeHint().height());
    row->addWidget(m_ejectButton, 0, Qt::AlignVCenter);
    connect(m_ejectButton, &QPushButton::clicked, this, &DiskHeaderRow::ejectRequested);

    // Mouse, keyboard and accessibility action all end in the same signal, so the owner has one
    // place to handle.
    connect(m_clickArea, &RowClickArea::clicked, this, &DiskHeaderRow::toggleRequested);
    rowKeyboardNavigation(m_clickArea, [this] { Q_EMIT toggleRequested(); });
    AccessibleControl::setPressAction(m_clickArea, [this] { Q_EMIT toggleRequested(); });
    connect(m_clickArea, &QWidget::customContextMenuRequested, this, [this](const QPoint &position) {
        // A new menu for each request reflects the inputs of that moment. popup() returns while
        // the menu is still open, so the menu lives on the heap and deletes itself on closing.
        QMenu *menu = makeContextMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        m_row->followPointerAfter(menu);
        menu->popup(m_clickArea->mapToGlobal(position));
    });

    apply();
}

// Returned hidden when first made; apply() decides on its visibility. The parent is the widget
// that holds the text lines, as the layout it joins belongs to that widget.
QLabel *DiskHeaderRow::smartWarning()
{
    if (!m_smartWarning) {
        m_smartWarning = new QLabel(m_title->parentWidget());
        m_smartWarning->setObjectName(QStringLiteral("smartWarning"));
        m_smartWarning->setPixmap(SymbolIcon::symbol(QStringLiteral("exclamationmark.triangle"), 14,
                                                     SystemColors::red(), devicePixelRatioF()));
        m_smartWarning->setToolTip(DiskSectionRules::smartFailingMessage());
        m_smartWarning->setAccessibleName(DiskSectionRules::smartFailingMessage());
        m_smartWarning->hide();
        m_firstLine->addWidget(m_smartWarning);
    }
    return m_smartWarning;
}

QLabel *DiskHeaderRow::errorSymbol()
{
    if (!m_errorSymbol) {
        m_errorSymbol = new QLabel(m_icon);
        m_errorSymbol->setObjectName(QStringLiteral("errorSymbol"));
        m_errorSymbol->setPixmap(SymbolIcon::symbol(QStringLiteral("exclamationmark.triangle.fill"), 16,
                                                    SystemColors::orange(), devicePixelRatioF()));
        m_errorSymbol->hide();
        // Shares cell 0, 0 with the ring, so the two overlap at the centre; apply() shows one of
        // them at most. The cast relies on the constructor having given the icon a QGridLayout.
        static_cast<QGridLayout *>(m_icon->layout())->addWidget(m_errorSymbol, 0, 0, Qt::AlignCenter);
    }
    return m_errorSymbol;
}

ActivityIndicator *DiskHeaderRow::ejectSpinner()
{
    if (!m_ejectSpinner) {
        m_ejectSpinner = RowStyle::spinnerOver(m_ejectButton);
        m_ejectSpinner->hide();
    }
    return m_ejectSpinner;
}

QPushButton *DiskHeaderRow::ejectButton() const
{
    // isHidden() tells whether the button itself was hidden by apply(). isVisible() would also be
    // false while a parent or the window is not shown, and would report no eject for a disk that
    // offers it.
    return m_ejectButton->isHidden() ? nullptr : m_ejectButton;
}

void DiskHeaderRow::setInputs(const Inputs &inputs)
{
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    apply();
}

// Sets every part that depends on the inputs, including the ones to be cleared, because the same
// widgets are reused when the state changes back.
void DiskHeaderRow::apply()
{
    // New content under a pointer that has not moved: the plate comes back with its next move.
    m_row->clearHover();
    const PhysicalDisk &disk = m_inputs.disk;

    m_chevron->setExpanded(m_inputs.isExpanded);

    // The mark is made at the first error; once it exists it must be updated without an error too,
    // or an old one would stay on show. This has to run before the block below, which uses
    // m_errorSymbol directly.
    if (disk.storageError || m_errorSymbol)
        errorSymbol()->setVisible(disk.storageError.has_value());
    // An error takes precedence over a known usage. With neither, the plain drive symbol stands
    // alone.
    m_ring->setVisible(!disk.storageError && disk.usagePercentage.has_value());
    if (disk.storageError) {
        m_errorSymbol->setToolTip(PlainToolTip::from(*disk.storageError));
        m_errorSymbol->setAccessibleName(*disk.storageError);
    } else if (disk.usagePercentage) {
        m_ring->setProgress(*disk.usagePercentage);
    }

    m_title->setText(DiskSectionRules::title(disk));
    // Same pattern as the error mark: a disk that has not failed gets no warning widget, while an
    // existing one is hidden when the status recovers.
    if (const bool failing = disk.smartStatus == SMARTStatus::failing; failing || m_smartWarning)
        smartWarning()->setVisible(failing);

    const DiskSectionRules::SecondLine second = DiskSectionRules::secondLine(disk);
    m_secondLine->setText(second.text);
    m_secondLine->setColor(second.kind == DiskSectionRules::SecondLine::Kind::storageError
                               ? SystemColors::orange()
                               : SystemColors::secondary(this));
    // The tool tip repeats the error in full, as the line may be shortened. In the other cases an
    // empty text clears the tip of an earlier error.
    m_secondLine->setToolTip(second.kind == DiskSectionRules::SecondLine::Kind::storageError
                                 ? PlainToolTip::from(second.text)
                                 : QString());

    // The rules take a set of unverified ids, so this disk's flag becomes a set with its id or an
    // empty one.
    const QSet<QString> unverified = m_inputs.isUnverified ? QSet<QString>{disk.id} : QSet<QString>{};
    const bool showsEject = DiskSectionRules::showsEject(disk, unverified);
    m_ejectButton->setVisible(showsEject);
    // Showing and enabling are separate: a disk that offers an eject keeps its button in place,
    // disabled, when no eject operation is available.
    m_ejectButton->setEnabled(m_inputs.canEject && DiskSectionRules::isEjectEnabled(disk, m_inputs.isEjecting));
    // The empty icon makes room for the spinner that stands over the button during an eject.
    m_ejectButton->setIcon(m_inputs.isEjecting
                               ? QIcon()
                               : SymbolIcon::symbolIcon(QStringLiteral("eject.fill"), SystemColors::purple()));
    if (m_inputs.isEjecting || m_ejectSpinner)
        ejectSpinner()->setVisible(m_inputs.isEjecting);
    m_ejectButton->setToolTip(DiskSectionRules::ejectHelp(disk));
    m_ejectButton->setAccessibleName(DiskSectionRules::ejectAccessibleLabel(disk));
    AccessibleControl::setValue(m_ejectButton, AccessibilityLabels::busyValue(m_inputs.isEjecting));

    // The click area is the control that takes focus, so it carries the text of both lines as its
    // name and the expansion as its value.
    m_clickArea->setAccessibleName(QStringList{DiskSectionRules::title(disk), second.text}.join(QStringLiteral(", ")));
    AccessibleControl::setValue(m_clickArea, DiskSectionRules::expansionValue(m_inputs.isExpanded));
}

// The entries reflect the inputs at the time of the call; a menu already open is not updated by
// setInputs(). The actions emit this row's signals, so they reach the same receivers as the
// button.
QMenu *DiskHeaderRow::makeContextMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("diskContextMenu"));
    menu->addAction(tr("Ignore This Disk"), this, &DiskHeaderRow::ignoreRequested);
    const PhysicalDisk &disk = m_inputs.disk;
    const QSet<QString> unverified = m_inputs.isUnverified ? QSet<QString>{disk.id} : QSet<QString>{};
    // The same conditions as for the button in apply(): no entry where the button is hidden, a
    // disabled one where it is disabled. A change to one belongs in the other as well.
    if (DiskSectionRules::showsEject(disk, unverified)) {
        QAction *eject = menu->addAction(tr("Eject"), this, &DiskHeaderRow::ejectRequested);
        eject->setEnabled(m_inputs.canEject && DiskSectionRules::isEjectEnabled(disk, m_inputs.isEjecting));
    }
    return menu;
}

} // namespace larkspire
