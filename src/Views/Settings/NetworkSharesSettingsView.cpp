/*
 * Builds the settings page that lists the saved shares and takes in more from current mounts,
 * dropped folders or a file. The rows are rebuilt from the persistence manager whenever it reports
 * a change, so the import paths only add shares there and leave the list alone. Each of them makes
 * an import plan against the saved shares and custom mount points, stores the plan's shares, sets
 * the message line and asks for a fresh mount status. A file is read and planned in the
 * background, then finishFileImport() completes the work on the main queue.
 */
#include "Views/Settings/NetworkSharesSettingsView.h"

#include "Views/Components/ActivityIndicator.h"

#include "Managers/CustomMountPointValidator.h"
#include "Managers/MountPointClaims.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkMountTable.h"
#include "Managers/NetworkShareBackup.h"
#include "Managers/PersistenceManager.h"
#include "Utilities/AlertPresenting.h"
#include "Utilities/Dispatch.h"
#include "Utilities/Log.h"
#include "Utilities/MainQueue.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/CaptionLabel.h"
#include "Views/Components/SystemColors.h"
#include "Views/Settings/SettingsSection.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {

/// The empty state's badge: the server symbol on a circle tinted blue.
QPixmap sharesTabEmptyBadge(qreal ratio)
{
    // Sizes here are in logical units. At a ratio of 2 the pixmap has 144 by 144 pixels, yet the
    // painter still works in 72 by 72 because the ratio is set before painting begins.
    constexpr int side = 72;
    QPixmap badge(QSize(side, side) * ratio);
    badge.setDevicePixelRatio(ratio);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = SystemColors::blue();
    tint.setAlphaF(0.1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(QRectF(0, 0, side, side));
    const QPixmap symbol = SymbolIcon::symbol(QStringLiteral("server.rack"), 32, SystemColors::blue(), ratio);
    // QPixmap::size() counts device pixels, so it is divided by the ratio before centring: a
    // symbol 64 pixels wide at ratio 2 counts as 32 and is drawn at x = 20.
    const QSizeF symbolSize = QSizeF(symbol.size()) / symbol.devicePixelRatio();
    painter.drawPixmap(QPointF((side - symbolSize.width()) / 2, (side - symbolSize.height()) / 2), symbol);
    return badge;
}

} // namespace

// Builds the header, the message line, the list, the empty state and the footer. The persistence
// and network managers are used without a null check here and later; the editor and file chooser
// callbacks may be empty, in which case their buttons do nothing.
NetworkSharesSettingsView::NetworkSharesSettingsView(const Services &services, QWidget *parent)
    : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("NetworkSharesSettingsView"));
    // Without this Qt would not deliver the drag and drop events handled at the end of the class.
    setAcceptDrops(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    // The title has a line of its own and the actions sit under it at the
    // right edge: in longer languages the three do not fit beside the title.
    column->addWidget(SettingsSection::symbolLabel(tr("Network Shares"), QStringLiteral("server.rack"), this, true));
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    header->addStretch(1);
    const QColor ink = palette().color(QPalette::WindowText);
    m_importMounted = new QPushButton(SymbolIcon::symbolIcon(QStringLiteral("square.and.arrow.down"), ink),
                                      tr("Import Mounted"), this);
    m_importMounted->setToolTip(tr("Import SMB, NFS or AFP shares that are currently mounted"));
    connect(m_importMounted, &QPushButton::clicked, this, &NetworkSharesSettingsView::importMountedShares);
    header->addWidget(m_importMounted);
    // While importing, the button's label is a small progress indicator.
    m_importProgress = new ActivityIndicator(ActivityIndicator::small, m_importMounted);
    // The indicator is a child of the button but in no layout; showImportProgress() places and
    // shows it.
    m_importProgress->hide();

    auto *menuButton = new QToolButton(this);
    menuButton->setIcon(SymbolIcon::symbolIcon(QStringLiteral("arrow.up.arrow.down.circle"), ink));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setAutoRaise(true);
    menuButton->setAccessibleName(tr("Export or Import Shares"));
    menuButton->setToolTip(tr("Export your saved shares to a file, or import them on another computer"));
    auto *menu = new QMenu(menuButton);
    m_export = menu->addAction(tr("Export Shares…"), this, &NetworkSharesSettingsView::exportShares);
    m_import = menu->addAction(tr("Import Shares from File…"), this, &NetworkSharesSettingsView::importSharesFromFile);
    menuButton->setMenu(menu);
    header->addWidget(menuButton);

    m_add = new QPushButton(SymbolIcon::symbolIcon(QStringLiteral("plus"), ink), tr("Add Share"), this);
    m_add->setDefault(true);
    // An empty optional asks the editor for a new share. The rows built in rebuildRows() pass
    // their share instead, to edit it.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (m_services.openEditor)
            m_services.openEditor(this, std::nullopt);
    });
    header->addWidget(m_add);
    column->addLayout(header);

    m_message = makeCaptionLabel(QString(), this);
    // Plain text format shows the message literally, whatever characters it holds.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setHidden(true);
    column->addWidget(m_message);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    // Rows shorten their name and address and wrap their badges to the width.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget(m_scroll);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(4, 4, 4, 4);
    // The stretch has to stay the last item: it pushes the rows to the top, and rebuildRows()
    // inserts in front of it.
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    column->addWidget(m_scroll, 1);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("emptyState"));
    auto *empty = new QVBoxLayout(m_empty);
    // Side margins, not a width limit with an alignment: a wrapped label that
    // is also aligned in its layout is measured at the wrong width and cut.
    empty->setContentsMargins(40, 0, 40, 0);
    empty->setSpacing(16);
    empty->addStretch(1);
    auto *badge = new QLabel(m_empty);
    badge->setObjectName(QStringLiteral("emptyBadge"));
    badge->setPixmap(sharesTabEmptyBadge(devicePixelRatioF()));
    badge->setAlignment(Qt::AlignCenter);
    empty->addWidget(badge);
    auto *emptyTitle = new QLabel(tr("No Network Shares Configured"), m_empty);
    emptyTitle->setAlignment(Qt::AlignCenter);
    QFont bold = emptyTitle->font();
    bold.setBold(true);
    emptyTitle->setFont(bold);
    empty->addWidget(emptyTitle);
    auto *emptyText = new QLabel(
        tr("Add your SMB, NFS, AFP or WebDAV network shares here to mount them automatically or on demand."), m_empty);
    emptyText->setWordWrap(true);
    emptyText->setAlignment(Qt::AlignCenter);
    empty->addWidget(emptyText);
    auto *emptyAdd = new QPushButton(SymbolIcon::symbolIcon(QStringLiteral("plus"), ink), tr("Add Network Share"),
                                     m_empty);
    emptyAdd->setObjectName(QStringLiteral("addNetworkShare"));
    connect(emptyAdd, &QPushButton::clicked, this, [this] {
        if (m_services.openEditor)
            m_services.openEditor(this, std::nullopt);
    });
    empty->addWidget(emptyAdd, 0, Qt::AlignHCenter);
    empty->addStretch(1);
    // The list and the empty state have the same stretch in the column and rebuildRows() shows
    // exactly one of them, so either fills the same space.
    column->addWidget(m_empty, 1);

    m_footer = makeCaptionLabel(tr("Larkspire can automatically mount these SMB, NFS, AFP or WebDAV shares at login."), this);
    column->addWidget(m_footer);

    // The signal is the only route by which later changes reach the list, wherever they were made;
    // the direct call below fills it the first time.
    connect(m_services.rows.persistence, &PersistenceManager::networkSharesChanged, this,
            &NetworkSharesSettingsView::rebuildRows);
    rebuildRows();
}

// The name is not passed through tr(), so it is the same in every language.
QString NetworkSharesSettingsView::exportFileName()
{
    return QStringLiteral("Larkspire Network Shares.json");
}

// Used when planning imports on the main thread. The file import cannot use it, as it would reach
// the manager from a background thread, and computes the folder from the share and a home
// directory instead.
QString NetworkSharesSettingsView::mountPointOf(const NetworkShare &share) const
{
    return m_services.rows.networkManager->configuredMountPoint(share);
}

// Replaces all rows rather than matching old ones to new. A mount or unmount still running for an
// old row is not stopped; its callback finds the row gone once it has been deleted and then
// returns.
void NetworkSharesSettingsView::rebuildRows()
{
    const QList<NetworkShare> &shares = m_services.rows.persistence->networkShares();
    // A row may be the one whose action removed its share: let it return first.
    for (NetworkShareRow *row : std::as_const(m_rows)) {
        // deleteLater() leaves the row alive until control is back in the event loop, so it is
        // hidden at once to keep it from showing beside its successor.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const NetworkShare &share : shares) {
        // The edit callback captures the share by value, since the list it comes from may change
        // before the button is clicked.
        auto *row = new NetworkShareRow(
            share, m_services.rows,
            [this, share] {
                if (m_services.openEditor)
                    m_services.openEditor(this, share);
            },
            [this](const QString &title, const QString &message) { showError(title, message); }, m_list);
        // Old rows waiting for deletion still count in the layout. With two of them and the
        // stretch, count() is 3, so the first new row goes to index 2 and the next to index 3: in
        // list order and in front of the stretch.
        m_listLayout->insertWidget(m_listLayout->count() - 1, row);
        m_rows.append(row);
    }
    // With no shares there is nothing to export, so the menu entry is disabled together with the
    // list being hidden.
    const bool hasShares = !shares.isEmpty();
    m_scroll->setVisible(hasShares);
    m_empty->setVisible(!hasShares);
    m_export->setEnabled(hasShares);
}

// Shares may have been mounted or unmounted elsewhere while the page was hidden, so the status is
// refreshed on each showing.
void NetworkSharesSettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_services.rows.networkManager->refreshMountStatus(true, {});
}

// An empty optional hides the line and its space in the column, whereas an empty string would
// still show it. The value is also kept in m_importMessage.
void NetworkSharesSettingsView::setImportMessage(const std::optional<QString> &message)
{
    m_importMessage = message;
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(message.has_value());
}

// Shared by the rows, which get it as their error callback, and by the export and file import
// here.
void NetworkSharesSettingsView::showError(const QString &title, const QString &message)
{
    m_services.rows.alerts->present(AppAlert::basic(title, message));
}

// Discovery reports through a callback, so the button stays busy until then. The page may be
// closed in the meantime, hence the QPointer.
void NetworkSharesSettingsView::importMountedShares()
{
    if (m_importing)
        return;
    // Set before discovery starts, so a second call returns early until the callback clears it.
    m_importing = true;
    showImportProgress(true);
    // The result of an earlier import is cleared, so it cannot be taken for the result of this
    // one.
    setImportMessage(std::nullopt);
    QPointer<NetworkSharesSettingsView> self(this);
    m_services.rows.networkManager->discoverManuallyMountedShares([self](const QList<NetworkShare> &shares) {
        if (!self)
            return;
        // The shares are stored before the refresh below, so that the refresh can take the new
        // ones into account.
        self->addMountedShares(shares);
        self->m_importing = false;
        self->showImportProgress(false);
        self->m_services.rows.networkManager->refreshMountStatus(true, {});
    });
}

// Swaps the button's label for the indicator and back. Both branches set the complete state, so
// switching off restores the text, the icon and the free sizing.
void NetworkSharesSettingsView::showImportProgress(bool importing)
{
    m_importMounted->setEnabled(!importing);
    if (importing) {
        // The label gives way to the indicator; the button keeps its size.
        m_importMounted->setFixedSize(m_importMounted->size().expandedTo(m_importMounted->sizeHint()));
        // The size has to be fixed before the label goes, or the button would shrink to an empty
        // one. expandedTo() takes the larger of each dimension: a button of 100 by 30 with a hint
        // of 140 by 28 is fixed at 140 by 30.
        m_importMounted->setText(QString());
        m_importMounted->setIcon(QIcon());
        m_importProgress->move((m_importMounted->width() - m_importProgress->width()) / 2,
                               (m_importMounted->height() - m_importProgress->height()) / 2);
    } else {
        m_importMounted->setText(tr("Import Mounted"));
        m_importMounted->setIcon(
            SymbolIcon::symbolIcon(QStringLiteral("square.and.arrow.down"), palette().color(QPalette::WindowText)));
        // setFixedSize() set both the minimum and the maximum, so both have to be released before
        // the layout can size the button again.
        m_importMounted->setMinimumSize(0, 0);
        m_importMounted->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    m_importProgress->setVisible(importing);
}

// Common end of the mounted and the dropped import. It runs for an empty list too, so the user
// gets a message even when nothing was found.
void NetworkSharesSettingsView::addMountedShares(const QList<NetworkShare> &shares)
{
    QList<std::optional<NetworkShare>> candidates;
    for (const NetworkShare &share : shares)
        candidates.append(share);
    PersistenceManager &persistence = *m_services.rows.persistence;
    // The plan compares the candidates with the saved shares and with the volumes' custom mount
    // points, so that it can leave out those that clash.
    const NetworkShareBackup::ImportPlan plan = NetworkShareBackup::importPlan(
        candidates, persistence.networkShares(), [this](const NetworkShare &s) { return mountPointOf(s); },
        MountPointClaims::volumeClaims(persistence.customMountPoints()), m_services.homeDirectory);
    persistence.addNetworkSharesIfNeeded(plan.shares);
    // The number found is passed beside the plan, because plan.shares holds only what is to be
    // added.
    setImportMessage(NetworkShareBackup::mountedImportMessage(plan, int(shares.size())));
}

// Two dropped folders may lie on the same share, so equal results are kept once. The return value
// tells whether any URL belonged to a mounted share, not whether one was added: dropping an
// already saved share still returns true.
bool NetworkSharesSettingsView::importDroppedURLs(const QList<QUrl> &urls)
{
    QList<NetworkShare> found;
    for (const QUrl &url : urls) {
        if (auto share = m_services.rows.networkManager->manuallyMountedShare(url)) {
            if (!found.contains(*share))
                found.append(*share);
        }
    }
    addMountedShares(found);
    m_services.rows.networkManager->refreshMountStatus(true, {});
    return !found.isEmpty();
}

// Choosing no file, or having no chooser, ends the export without a message.
void NetworkSharesSettingsView::exportShares()
{
    //: Network share export panel message
    const QString message = tr("Passwords are not exported. They stay in your keyring.");
    const auto path = m_services.chooseExportFile ? m_services.chooseExportFile(this, message) : std::nullopt;
    if (!path)
        return;
    const QList<NetworkShare> &shares = m_services.rows.persistence->networkShares();
    const QByteArray data = NetworkShareBackup::encode(shares, m_services.homeDirectory);
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed export
    // leaves an earlier file of that name untouched.
    QSaveFile file(*path);
    // The tests run in order and stop at the first failure. A short write counts as one, and
    // commit() reports errors that surface only when the file is finished.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        //: Alert title
        showError(tr("Could Not Export Shares"), file.errorString());
        return;
    }
    const int count = int(shares.size());
    // The source text is a key, not a sentence. translate() returns it unchanged when no
    // translation is loaded, and the English wording below takes over: 1 gives "Exported 1 share."
    // and 3 gives "Exported 3 shares."
    QString text = QCoreApplication::translate("NetworkSharesSettingsView", "shares.backup.exported", nullptr, count);
    if (text == QLatin1String("shares.backup.exported"))
        text = (count == 1 ? QStringLiteral("Exported %1 share.") : QStringLiteral("Exported %1 shares."))
                   .arg(QLocale().toString(count));
    setImportMessage(text);
    Log::persistence().info("Exported %{public}ld network shares.", {count});
}

// Everything the background work needs is gathered here on the main thread and captured by value,
// so the worker does not touch the persistence manager, the network manager or the widgets.
void NetworkSharesSettingsView::importSharesFromFile()
{
    const auto path = m_services.chooseImportFile ? m_services.chooseImportFile(this) : std::nullopt;
    if (!path)
        return;
    PersistenceManager &persistence = *m_services.rows.persistence;
    // This has to be a copy: a reference would let the worker read the manager's list while the
    // main thread changes it.
    const QList<NetworkShare> existing = persistence.networkShares();
    const QList<MountPointClaims::Claim> claims = MountPointClaims::volumeClaims(persistence.customMountPoints());
    const QString home = m_services.homeDirectory;
    // The folder the manager mounts a share at, as a pure function of the share.
    const QString mountHome = CustomMountPointValidator::defaultHomeDirectory();
    const QPointer<NetworkSharesSettingsView> self(this);
    // A count rather than a flag, as nothing here stops a second file import from starting before
    // the first is done. finishFileImport() takes it down again.
    ++m_fileImports;
    // The file and the folders its shares name are read off the main thread:
    // either may lie on a file system that hangs.
    Dispatch::global(
        [self, file = *path, existing, claims, home, mountHome] {
            QFile input(file);
            std::optional<QString> openError;
            // The variant starts as an empty plan. If the file cannot be opened it stays so, and
            // finishFileImport() looks at the open error first and ignores it.
            std::variant<NetworkShareBackup::ImportPlan, NetworkShareBackup::ReadError> result;
            if (!input.open(QIODevice::ReadOnly)) {
                openError = input.errorString();
            } else {
                const QByteArray data = input.readAll();
                result = NetworkShareBackup::importPlan(
                    data, existing,
                    [mountHome](const NetworkShare &s) { return NetworkMountTable::configuredMountPoint(s, mountHome); },
                    claims, home);
            }
            // Back on the main queue the page may be gone, and the result is then dropped without
            // adding any share. The pointer is tested there and not in the worker, because the
            // page is destroyed on the main thread.
            MainQueue::perform([self, openError, result] {
                if (self)
                    self->finishFileImport(openError, result);
            });
        },
        QoS::UserInitiated);
}

// Takes one of three outcomes, tested in this order: the file could not be opened, its content
// could not be read as shares, or there is a plan. Only the last one changes the saved shares.
void NetworkSharesSettingsView::finishFileImport(
    const std::optional<QString> &openError,
    const std::variant<NetworkShareBackup::ImportPlan, NetworkShareBackup::ReadError> &result)
{
    // Counted down before the first return, so that failed imports are covered as well.
    --m_fileImports;
    //: Alert title
    const QString errorTitle = tr("Could Not Import Shares");
    if (openError) {
        showError(errorTitle, *openError);
        return;
    }
    // get_if() gives null when the variant holds a plan, which leaves the plan as the only
    // alternative for std::get() below.
    if (const auto *error = std::get_if<NetworkShareBackup::ReadError>(&result)) {
        showError(errorTitle, error->message());
        return;
    }
    const auto &plan = std::get<NetworkShareBackup::ImportPlan>(result);
    m_services.rows.persistence->addNetworkSharesIfNeeded(plan.shares);
    setImportMessage(NetworkShareBackup::resultMessage(plan));
    // The number skipped is the sum of three causes: 2 duplicates, 1 invalid entry and 1 mount
    // point conflict are logged as 4.
    Log::persistence().info("Imported %{public}ld network shares from a file, skipped %{public}ld.",
                            {int(plan.shares.size()),
                             plan.duplicates + plan.invalid + int(plan.mountPointConflicts.size())});
    m_services.rows.networkManager->refreshMountStatus(true, {});
}

// Any URLs are accepted at this stage; whether they are local and lie on a mounted share is found
// out only on the drop. The flag makes paintEvent() draw the drop highlight.
void NetworkSharesSettingsView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    m_dropTargeted = true;
    QWidget::update();
}

// Qt sends this when the drag moves away or is cancelled, but not after a drop, which is why
// dropEvent() clears the flag too.
void NetworkSharesSettingsView::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    m_dropTargeted = false;
    QWidget::update();
}

// URLs that are not local files are filtered out first. If none of the rest belongs to a mounted
// share the drop is ignored, which tells the drag's source that it was not taken.
void NetworkSharesSettingsView::dropEvent(QDropEvent *event)
{
    m_dropTargeted = false;
    QWidget::update();
    QList<QUrl> urls;
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            urls.append(url);
    }
    if (importDroppedURLs(urls))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Adds the drop highlight to the page's own background. Child widgets paint after their parent, so
// the list and the buttons stay on top of it.
void NetworkSharesSettingsView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_dropTargeted)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor accent = palette().color(QPalette::Highlight);
    QPainterPath shape;
    // The pen is 2 wide and centred on the path, reaching 1 to either side. Drawing the path 1
    // inside the edge keeps the whole line within the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    QColor tint = accent;
    tint.setAlphaF(0.06);
    painter.fillPath(shape, tint);
    QPen pen(accent, 2, Qt::CustomDashLine);
    pen.setDashPattern({3, 3}); // in pen widths: 6 points of dash, 6 of gap
    painter.setPen(pen);
    painter.drawPath(shape);
}

} // namespace larkspire
