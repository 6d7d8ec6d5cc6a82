/*
 * Lays out one entry of a managed list entirely in its constructor: icon, then a column of name,
 * details and optional note, then a remove button or a spinner. The row has no setters, so a
 * change of text or of the removing state is shown by building a new row. A click on the button
 * goes straight to the callback given at construction.
 */
#include "Views/Settings/ManagedEntryRow.h"

#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/MonospaceFont.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace larkspire {

ManagedEntryRow::ManagedEntryRow(const QString &name, const QString &iconName, const QStringList &details,
                                 const std::optional<QString> &note, bool isRemoving, std::function<void()> onDelete,
                                 QWidget *parent)
    : QWidget(parent), m_name(name), m_iconName(iconName), m_isRemoving(isRemoving)
{
    setObjectName(QStringLiteral("ManagedEntryRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);

    const QColor secondary = SystemColors::secondary(this);
    auto *icon = new QLabel(this);
    icon->setPixmap(SymbolIcon::symbol(iconName, 22, secondary, devicePixelRatioF()));
    icon->setAccessibleName(QString());
    // A pixmap cannot tell which symbol it shows, so the name is kept as a property that can be
    // read back.
    icon->setProperty("symbolName", iconName);
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_nameLabel = new QLabel(name, this);
    // QLabel detects rich text by default, so a volume name containing HTML tags would be rendered
    // as markup instead of shown as it is.
    m_nameLabel->setTextFormat(Qt::PlainText);
    QFont bold = m_nameLabel->font();
    bold.setBold(true);
    m_nameLabel->setFont(bold);
    // A long volume name takes more lines rather than widening the window.
    m_nameLabel->setWordWrap(true);
    column->addWidget(m_nameLabel);

    auto *detailRow = new QHBoxLayout;
    detailRow->setSpacing(8);
    QFont mono = MonospaceFont::font();
    // Sized from the row's font, not from the monospace font's own size: 13 points give 9.75.
    mono.setPointSizeF(font().pointSizeF() * 0.75);
    for (const QString &detail : details) {
        auto *label = new ElidedLabel(Qt::ElideMiddle, this);
        label->setFont(mono);
        label->setColor(secondary);
        label->setText(detail);
        // Each takes its full width while the row has room; short of room the
        // longest gives up most (down to "M…"), so a row never widens the window.
        detailRow->addWidget(label);
        m_details.append(label);
    }
    // Takes the leftover width, so short details stay together at the left.
    detailRow->addStretch(1);
    column->addLayout(detailRow);

    if (note) {
        m_note = new QLabel(*note, this);
        m_note->setTextFormat(Qt::PlainText);
        m_note->setWordWrap(true);
        QFont caption = m_note->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        m_note->setFont(caption);
        QPalette palette = m_note->palette();
        palette.setColor(QPalette::WindowText, SystemColors::orange());
        m_note->setPalette(palette);
        column->addWidget(m_note);
    }
    // The stretch of 1 gives the column the spare width and keeps the button or spinner at the
    // right edge.
    row->addLayout(column, 1);

    // Just one of m_progress and m_remove is created and the other stays null. While removing,
    // onDelete is not stored, so the entry cannot be removed twice from this row.
    if (isRemoving) {
        m_progress = new ActivityIndicator(ActivityIndicator::small, this);
        row->addWidget(m_progress, 0, Qt::AlignVCenter);
    } else {
        m_remove = new QToolButton(this);
        m_remove->setAutoRaise(true);
        m_remove->setIcon(SymbolIcon::symbolIcon(QStringLiteral("trash"),
                                                 SystemColors::withOpacity(SystemColors::red(), 0.8)));
        //: Remove saved entry button
        m_remove->setToolTip(tr("Remove"));
        //: Accessibility label of a saved entry's remove button
        m_remove->setAccessibleName(tr("Remove “%1”").arg(name));
        // The callback runs inside the button's own signal, so it must not delete this row
        // directly; ManagementSectionView::setRows defers the deletion for this case. An empty
        // callback is skipped, since calling one would throw.
        connect(m_remove, &QToolButton::clicked, this, [onDelete = std::move(onDelete)] {
            if (onDelete)
                onDelete();
        });
        row->addWidget(m_remove, 0, Qt::AlignVCenter);
    }
}

} // namespace larkspire
