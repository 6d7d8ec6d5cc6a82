/*
 * Shows a modal sheet of the file servers that a NetworkShareBrowser finds and hands the chosen
 * one to a callback. Browsing starts when the sheet is shown and stops when it is hidden, finished
 * or destroyed. The browser's signals drive the display: a changed server list rebuilds the rows
 * and then calls render(), while a change of browsing or failure state calls render() alone.
 * render() switches between a status page and the list, and a click on a row ends in pick().
 */
#include "Views/Settings/NetworkServicePickerSheet.h"

#include "Views/Components/SheetPlacement.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QFrame>
#include <QPainter>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace larkspire {
namespace {

constexpr int kPickerSymbolSize = 28;

QFrame *pickerDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QLabel *secondaryLabel(const QString &text, qreal scale, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, SystemColors::secondary(parent));
    label->setPalette(palette);
    return label;
}

} // namespace

// Builds both pages and connects the browser, but doesn't start it; that waits for showEvent(), so
// a sheet that is created and not shown does no browsing.
NetworkServicePickerSheet::NetworkServicePickerSheet(std::function<void(const BrowsedShareService &)> onPick,
                                                     const Services &services, QWidget *parent)
    : QDialog(parent), m_onPick(std::move(onPick)),
      m_browser(std::make_unique<NetworkShareBrowser>(6.0, true, services.serviceBrowser, services.scheduler))
{
    setObjectName(QStringLiteral("NetworkServicePickerSheet"));
    // Blocks input to the window the sheet belongs to, not to the whole application.
    setWindowModality(Qt::WindowModal);
    // Its own size at least; over the share editor it covers the whole editor.
    setMinimumSize(380, 420);
    resize(minimumSize());
    new SheetPlacement(this);
    setWindowTitle(tr("Shared Servers on This Network"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 18, 0, 0);
    outer->setSpacing(0);
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("title"));
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(10);
    auto *titleIcon = new QLabel(title);
    titleIcon->setPixmap(SymbolIcon::symbol(QStringLiteral("wifi"), 22, SystemColors::blue(), devicePixelRatioF()));
    titleRow->addWidget(titleIcon);
    auto *titleText = new QLabel(windowTitle(), title);
    QFont headline = titleText->font();
    headline.setBold(true);
    titleText->setFont(headline);
    titleRow->addWidget(titleText);
    outer->addWidget(title, 0, Qt::AlignHCenter);
    outer->addSpacing(12);
    outer->addWidget(pickerDivider(this));

    m_content = new QStackedWidget(this);
    m_statusPage = new QWidget(m_content);
    auto *status = new QVBoxLayout(m_statusPage);
    status->setSpacing(10);
    status->addStretch(1);
    m_statusIcon = new QLabel(m_statusPage);
    m_statusIcon->setAlignment(Qt::AlignCenter);
    status->addWidget(m_statusIcon);
    m_statusText = secondaryLabel(QString(), 1.0, m_statusPage);
    m_statusText->setObjectName(QStringLiteral("statusText"));
    m_statusText->setAlignment(Qt::AlignCenter);
    m_statusText->setWordWrap(true);
    m_statusText->setContentsMargins(24, 0, 24, 0);
    status->addWidget(m_statusText);
    status->addStretch(1);
    // Added first and therefore page 0; the scroll area added below becomes page 1, the index
    // render() switches to.
    m_content->addWidget(m_statusPage);

    auto *scroll = new QScrollArea(m_content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_listPage = new QWidget(scroll);
    auto *listLayout = new QVBoxLayout(m_listPage);
    listLayout->setContentsMargins(10, 8, 10, 8);
    listLayout->setSpacing(2);
    // The rows have a layout of their own, so rebuildRows() can simply append them and they still
    // stay above the stretch that holds a short list at the top.
    m_listRows = new QVBoxLayout;
    m_listRows->setSpacing(2);
    listLayout->addLayout(m_listRows);
    listLayout->addStretch(1);
    scroll->setWidget(m_listPage);
    m_content->addWidget(scroll);
    outer->addWidget(m_content, 1);
    outer->addWidget(pickerDivider(this));

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 10, 16, 12);
    auto *footnote = secondaryLabel(tr("Only servers announcing SMB or NFS on this network are listed."), 0.85, this);
    footnote->setWordWrap(true);
    buttons->addWidget(footnote, 1);
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Push buttons in a dialog are auto-default, so Enter could press Cancel without this. The
    // rows switch it off too, so Enter doesn't pick a server by accident.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);

    connect(m_browser.get(), &NetworkShareBrowser::servicesChanged, this, [this] {
        // Rows come first, so the list page already holds the new ones when render() brings it up.
        rebuildRows();
        render();
    });
    connect(m_browser.get(), &NetworkShareBrowser::isBrowsingChanged, this, &NetworkServicePickerSheet::render);
    connect(m_browser.get(), &NetworkShareBrowser::failedChanged, this, &NetworkServicePickerSheet::render);
    // Gives the status page its icon and text before the first browser signal arrives.
    render();
}

NetworkServicePickerSheet::~NetworkServicePickerSheet()
{
    // Called in the destructor's body, while the labels and pages still exist that a signal sent
    // during stop() would reach through render().
    m_browser->stop();
}

bool NetworkServicePickerSheet::isShowingList() const
{
    return m_content->currentWidget() != m_statusPage;
}

QString NetworkServicePickerSheet::detailLine(const BrowsedShareService &service)
{
    //: Server picker row: the server's address, then its protocol
    return tr("%1 · %2").arg(service.address(), ShareProtocols::label(service.shareProtocol));
}

// Chooses what to show in a fixed order: a failure first, even if servers were found before it;
// then the list, even while the search goes on; then the searching or the empty message.
void NetworkServicePickerSheet::render()
{
    QString symbol;
    QString text;
    if (m_browser->failed()) {
        symbol = QStringLiteral("exclamationmark.triangle");
        text = m_browser->accessDenied()
                   //: Network browser permission-denied message
                   ? tr("Local network access was denied, so no servers can be listed. Type the server address by "
                        "hand.")
                   //: Network browser message when no discovery service (avahi-daemon) answers
                   : tr("Servers on this network cannot be listed: the network discovery service is not running. "
                        "Type the server address by hand.");
    } else if (!m_browser->services().isEmpty()) {
        // Returns early, leaving icon and text of the hidden status page as they were; they are
        // set again before that page comes back.
        m_content->setCurrentIndex(1);
        return;
    } else {
        symbol = QStringLiteral("magnifyingglass");
        text = m_browser->isBrowsing()
                   //: Network browser searching message
                   ? tr("Looking for shared servers…")
                   //: Network browser empty message
                   : tr("No shared servers found. Type the server address by hand.");
    }
    // The icon is drawn again only when its symbol changes. When a search ends without a result
    // the magnifying glass stays and just the text is replaced.
    if (symbol != m_statusSymbol) {
        m_statusSymbol = symbol;
        m_statusIcon->setPixmap(
            SymbolIcon::symbol(symbol, kPickerSymbolSize, SystemColors::secondary(this), devicePixelRatioF()));
    }
    m_statusText->setText(text);
    m_content->setCurrentWidget(m_statusPage);
}

// Replaces the whole set of rows instead of comparing old and new, and keeps the browser's order.
void NetworkServicePickerSheet::rebuildRows()
{
    // Later: the list can change while a row's own click is being handled.
    for (QPushButton *row : std::as_const(m_rows)) {
        // Hidden at once, or the old rows would stand beside the new ones until the event loop
        // deletes them.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const BrowsedShareService &service : m_browser->services()) {
        QPushButton *row = makeRow(service);
        m_listRows->addWidget(row);
        m_rows.append(row);
    }
}

QPushButton *NetworkServicePickerSheet::makeRow(const BrowsedShareService &service)
{
    auto *row = new QPushButton(m_listPage);
    row->setFlat(true);
    row->setAutoDefault(false);
    row->setCursor(Qt::PointingHandCursor);
    row->setProperty("serviceID", service.id());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 6, 8, 6);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Announced names are outside input: plain text only.
    auto *name = new QLabel(service.displayName, row);
    name->setTextFormat(Qt::PlainText);
    name->setObjectName(QStringLiteral("displayName"));
    auto *detail = secondaryLabel(detailLine(service), 0.85, row);
    detail->setObjectName(QStringLiteral("detail"));
    texts->addWidget(name);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);
    auto *chevron = new QLabel(row);
    chevron->setPixmap(
        SymbolIcon::symbol(QStringLiteral("chevron.right"), 12, SystemColors::secondary(row), devicePixelRatioF()));
    layout->addWidget(chevron);
    // The labels lie on top of the button and would take the mouse for themselves; this lets a
    // click on the text reach the row.
    for (QLabel *label : {name, detail, chevron})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button has no text of its own, so a screen reader needs the name and detail given here.
    row->setAccessibleName(service.displayName);
    row->setAccessibleDescription(detailLine(service));
    // A push button takes its size hint from its own text and icon, not from a layout placed on
    // it, so without a minimum the two text lines would be cut off.
    row->setMinimumHeight(layout->sizeHint().height());
    // Captures the service by copy, since the browser's list may have changed by the time of the
    // click.
    connect(row, &QPushButton::clicked, this, [this, service] { pick(service); });
    return row;
}

// Runs the callback while the sheet is still open; accept() then closes it through done(), which
// stops the browser.
void NetworkServicePickerSheet::pick(const BrowsedShareService &service)
{
    if (m_onPick)
        m_onPick(service);
    accept();
}

void NetworkServicePickerSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the editor it belongs to: without a window manager to place
    // it, the sheet would open in the screen's corner.
    if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr; owner && !event->spontaneous()) {
        // Done only for a show the program asked for. When the window system shows the sheet
        // again, as after minimising, it stays where it was.
        QRect frame = frameGeometry();
        // For an owner of 800 by 600 at (100, 100) the centre is (499, 399), so a frame of 380 by
        // 420 gets its top left corner at (310, 190).
        frame.moveCenter(owner->frameGeometry().center());
        move(frame.topLeft());
    }
    // Runs on each show and pairs with the stop() in hideEvent(), so a sheet that was hidden
    // browses again when it returns.
    m_browser->start();
}

void NetworkServicePickerSheet::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // A hairline edge: without a window manager's frame the sheet would blend
    // into the editor beneath it.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one pixel pen draws its right and bottom lines just outside the rectangle, so that is made
    // one smaller: a sheet of 380 by 420 uses 379 by 419 and all four edges stay visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NetworkServicePickerSheet::hideEvent(QHideEvent *event)
{
    m_browser->stop();
    QDialog::hideEvent(event);
}

// accept() and reject() both end here, which covers a pick, Cancel and Escape. Hiding and
// destruction call stop() again afterwards, so it must tolerate repeated calls.
void NetworkServicePickerSheet::done(int result)
{
    m_browser->stop();
    QDialog::done(result);
}

} // namespace larkspire
