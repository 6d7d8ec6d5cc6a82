/*
 * Draws a titled card that holds either a list of rows or an empty-state line, with a footer
 * below. The constructor builds the fixed parts once, and setRows then swaps the contents of the
 * list and picks which of the two parts is visible. setVolumeRecords is a front end to setRows
 * that makes one ManagedVolumeRow per record. m_rowWidgets and m_dividers mirror what the list
 * layout currently shows, so they are rebuilt on each call.
 */
#include "Views/Settings/ManagementSectionView.h"

#include "Views/Components/SymbolIcon.h"
#include "Views/Settings/SettingsGroupBox.h"
#include "Views/Components/SystemColors.h"
#include "Views/Settings/ManagedVolumeRow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// A plain-shadow line is drawn in the foreground role's colour, so the Mid role is what sets its
// shade.
QFrame *managementDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

} // namespace

ManagementSectionView::ManagementSectionView(const QString &title, const QString &iconName,
                                             const QString &emptyStateText, const QString &footer, QWidget *parent)
    : QWidget(parent), m_title(title), m_iconName(iconName)
{
    setObjectName(QStringLiteral("ManagementSectionView"));
    // The General tab's form: title above a group box, footnote below it.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *icon = new QLabel(this);
    icon->setPixmap(SymbolIcon::symbol(iconName, 16, SystemColors::blue(), devicePixelRatioF()));
    icon->setAccessibleName(QString());
    header->addWidget(icon);
    auto *titleLabel = new QLabel(title, this);
    QFont headline = titleLabel->font();
    headline.setBold(true);
    titleLabel->setFont(headline);
    header->addWidget(titleLabel, 1);
    column->addLayout(header);

    auto *box = new SettingsGroupBox(this);
    auto *boxRows = new QVBoxLayout(box);
    boxRows->setContentsMargins(12, 8, 12, 8);
    boxRows->setSpacing(6);
    column->addWidget(box);

    const QColor secondary = SystemColors::secondary(this);
    m_empty = new QWidget(box);
    auto *empty = new QHBoxLayout(m_empty);
    empty->setContentsMargins(0, 2, 0, 2);
    empty->setSpacing(12);
    auto *check = new QLabel(m_empty);
    check->setPixmap(SymbolIcon::symbol(QStringLiteral("checkmark.circle"), 20,
                                        SystemColors::withOpacity(secondary, 0.6), devicePixelRatioF()));
    check->setAccessibleName(QString());
    empty->addWidget(check);
    m_emptyLabel = new QLabel(emptyStateText, m_empty);
    // This palette is used again for the footer, so both texts share the secondary colour.
    QPalette secondaryText = m_emptyLabel->palette();
    secondaryText.setColor(QPalette::WindowText, secondary);
    m_emptyLabel->setPalette(secondaryText);
    m_emptyLabel->setWordWrap(true);
    empty->addWidget(m_emptyLabel, 1);
    boxRows->addWidget(m_empty);

    m_list = new QWidget(box);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(8);
    boxRows->addWidget(m_list);

    m_footer = new QLabel(footer, this);
    m_footer->setWordWrap(true);
    QFont caption = m_footer->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_footer->setFont(caption);
    m_footer->setPalette(secondaryText);
    column->addWidget(m_footer);

    // Starts the card in its empty state. It needs m_empty, m_list and m_listLayout, so it comes
    // after they are built.
    setRows({});
}

// Compares identities, not positions: a, b, a gives false, true, false. An empty list never enters
// the loop, so constLast is not called on it.
QList<bool> ManagementSectionView::dividersAfter(const QStringList &identities)
{
    QList<bool> result;
    for (const QString &identity : identities)
        result.append(identity != identities.constLast());
    return result;
}

void ManagementSectionView::setRows(const QList<Row> &rows)
{
    // Hidden at once because deletion waits for the event loop: a hidden widget takes no space in
    // the layout, so old and new rows are not seen together.
    for (QWidget *old : std::as_const(m_rowWidgets)) {
        old->hide();
        old->deleteLater();
    }
    // Dividers are plain lines that cannot be the sender of the change, so they are deleted
    // immediately. The list must be cleared afterwards, as its pointers no longer point to
    // anything.
    for (QFrame *old : std::as_const(m_dividers))
        delete old;
    m_rowWidgets.clear();
    m_dividers.clear();

    QStringList identities;
    for (const Row &row : rows)
        identities.append(row.first);
    const QList<bool> dividers = dividersAfter(identities);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QWidget *widget = rows[i].second;
        // Makes the list the owner of the row. Changing the parent also hides a widget, hence the
        // explicit show below.
        widget->setParent(m_list);
        m_listLayout->addWidget(widget);
        widget->show();
        m_rowWidgets.append(widget);
        // The index is valid because dividersAfter returns one value per row.
        if (dividers[i]) {
            QFrame *line = managementDivider(m_list);
            m_listLayout->addWidget(line);
            m_dividers.append(line);
        }
    }
    m_empty->setHidden(!rows.isEmpty());
    m_list->setHidden(rows.isEmpty());
}

void ManagementSectionView::setVolumeRecords(const QList<ManagedVolumeInfo> &records,
                                             const std::function<void(const ManagedVolumeInfo &)> &onDelete,
                                             DriveManager &drives)
{
    QList<Row> rows;
    // The click comes long after this call, so the inner lambda copies both the callback and the
    // record. The row has no parent until setRows adopts it.
    for (const ManagedVolumeInfo &record : records)
        rows.append({record.id(), new ManagedVolumeRow(record, [onDelete, record] { onDelete(record); }, drives)});
    setRows(rows);
}

} // namespace larkspire
