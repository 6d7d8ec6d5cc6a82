/*
 * Shows one saved share as a row and runs its open, mount, unmount, edit and delete actions. The
 * constructor builds the widgets once from a copy of the share; update() then sets what can change
 * (the dot, the buttons, the password and unreachable badges) from the managers' current sets and
 * m_working. Manager signals and setWorking() both lead to update(), so the click handlers leave
 * those widgets alone. Mounts and unmounts end in callbacks that hold the row by a QPointer, since
 * it may be destroyed first. Deletion runs from confirmDelete() through deleteShare(), which first
 * unmounts a mounted share, to removeShare().
 */
#include "Views/Settings/NetworkShareRow.h"

#include "Views/Components/ActivityIndicator.h"

#include "Managers/KeepAliveManager.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/NetworkMountPlan.h"
#include "Managers/NetworkShareMounter.h"
#include "Managers/PersistenceManager.h"
#include "Utilities/AlertPresenting.h"
#include "Utilities/MountPointActions.h"
#include "Views/Components/AccessibilityLabels.h"
#include "Views/Components/ElidedLabel.h"
#include "Views/Components/FlowLayout.h"
#include "Views/Components/MonospaceFont.h"
#include "Views/Components/StatusBadge.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// The symbol's name is kept as a dynamic property because a QIcon cannot give it back. update()
// writes the same property on the mount toggle, which is built without this helper as its symbol
// changes.
QToolButton *symbolButton(const QString &symbol, const QColor &colour, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(SymbolIcon::symbolIcon(symbol, colour));
    button->setProperty("symbolName", symbol);
    return button;
}

} // namespace

// The name, the address and the badges for the share's own settings are set here and not again, so
// an edited share needs a new row. `networkManager` and `keepAlive` are dereferenced during
// construction and must not be null.
NetworkShareRow::NetworkShareRow(const NetworkShare &share, const Services &services, std::function<void()> onEdit,
                                 std::function<void(const QString &, const QString &)> onError, QWidget *parent)
    : QWidget(parent), m_share(share), m_services(services), m_onEdit(std::move(onEdit)),
      m_onError(std::move(onError))
{
    setObjectName(QStringLiteral("NetworkShareRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(12);

    auto *symbol = new QLabel(this);
    symbol->setPixmap(SymbolIcon::symbol(QStringLiteral("server.rack"), 22, SystemColors::blue(), devicePixelRatioF()));
    // As large as the symbol and the dot at its lower right corner, so the
    // dot stays there however tall the row grows.
    symbol->setFixedSize(24, 24);
    symbol->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The dot is a child of the symbol's label, not a layout item, so it is placed by hand: 8 wide
    // at 16 ends at 24, exactly the label's lower right corner.
    m_dot = new QLabel(symbol);
    m_dot->setFixedSize(8, 8);
    m_dot->move(16, 16);
    row->addWidget(symbol, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    // The badges follow the name and wrap to a line of their own when the row
    // is too narrow for all of them: a badge is never shortened.
    auto *nameRow = new FlowLayout(nullptr, 6, 3);
    auto *name = new ElidedLabel(Qt::ElideRight, this);
    name->setText(m_share.name);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    nameRow->addWidget(name);

    struct Badge {
        bool shown;
        QString title;
        const char *symbol;
        QColor colour;
        QString help;
    };
    // update() reaches into this array by position: index 3 is the password badge and index 5 the
    // unreachable one. Both start hidden because their state comes from the managers, not from the
    // share. A new entry belongs at the end, or those two indexes have to move with it.
    const Badge badges[] = {
        {m_share.mountAtLogin, tr("Auto-mount"), "bolt.fill", SystemColors::orange(), tr("Auto-mounts at login")},
        {m_share.keepMounted, tr("Keep Alive"), "arrow.triangle.2.circlepath", SystemColors::blue(),
         tr("Reconnects automatically when the share drops")},
        {m_share.readOnly, tr("Read-only"), "lock.fill", SystemColors::orange(),
         tr("Mounts read-only: files on the share cannot be changed or deleted")},
        {false, passwordBadgeTitle(PasswordBadge::rejected), "key.slash", SystemColors::red(),
         passwordBadgeHelp(PasswordBadge::rejected)},
        //: Badge for deprecated share protocol
        {m_share.shareProtocol == ShareProtocol::afp, tr("Deprecated"), "exclamationmark.triangle.fill",
         SystemColors::secondary(this),
         //: Tooltip for deprecated share protocol
         tr("Apple has removed support for AFP in modern macOS versions. Consider switching this share to SMB or "
            "NFS.")},
        //: Badge: the last mount of the share did not reach its server
        {false, tr("Server Unreachable"), "wifi", SystemColors::orange(),
         //: Tooltip for the Server Unreachable badge
         tr("The last attempt to mount this share did not reach its server. Check that the server is on and that "
            "this computer is on its network.")},
    };
    for (const Badge &b : badges) {
        auto *badge = new StatusBadge(b.colour, 0.12, this);
        badge->setText(b.title);
        badge->setSymbol(QString::fromLatin1(b.symbol));
        // Qt renders a tool tip as rich text when it looks like markup, so the text is escaped
        // first.
        badge->setToolTip(b.help.toHtmlEscaped());
        badge->setAccessibleName(b.title);
        badge->setVisible(b.shown);
        // The minimum width is the full size hint, which makes the flow layout wrap the badge
        // instead of squeezing it.
        badge->setMinimumWidth(badge->sizeHint().width());
        nameRow->addWidget(badge);
        m_badges.append(badge);
    }
    column->addLayout(nameRow);

    // The address is elided in the middle, which keeps both the server and the end of the path
    // readable; the tool tip and the accessible name carry it in full.
    const QString address = NetworkMountPlan::listAddress(m_share);
    m_address = new ElidedLabel(Qt::ElideMiddle, this);
    m_address->setColor(SystemColors::secondary(this));
    QFont mono = MonospaceFont::font();
    mono.setPointSizeF(font().pointSizeF() * 0.85);
    m_address->setFont(mono);
    m_address->setText(address);
    m_address->setToolTip(address.toHtmlEscaped());
    m_address->setAccessibleName(address);
    column->addWidget(m_address);
    row->addLayout(column, 1);

    m_open = symbolButton(QStringLiteral("folder"), palette().color(QPalette::WindowText), this);
    m_open->setToolTip(tr("Open in File Manager"));
    m_open->setAccessibleName(AccessibilityLabels::action(AccessibilityLabels::Action::openInFinder, m_share.name));
    // The mount point is asked for at each click rather than stored, as the share may have been
    // mounted elsewhere since the row was built.
    connect(m_open, &QToolButton::clicked, this, [this] {
        const QString path = m_services.networkManager->getMountPoint(m_share);
        if (m_services.openFolder) {
            m_services.openFolder(path);
            return;
        }
        // Only the alert presenter's pointer is captured, not `this`, so the failure callback does
        // not depend on the row still existing.
        AlertPresenting *alerts = m_services.alerts;
        MountPointActions::openInFileManager(path, [alerts](const AppAlert &alert) {
            if (alerts)
                alerts->present(alert);
        });
    });
    m_toggle = new QToolButton(this);
    m_toggle->setAutoRaise(true);
    connect(m_toggle, &QToolButton::clicked, this, &NetworkShareRow::toggleMount);
    // While working the toggle's label is a small progress indicator; the
    // indicator lets clicks through to the (disabled) toggle beneath it.
    m_toggleProgress = new ActivityIndicator(ActivityIndicator::small, m_toggle);
    m_toggleProgress->hide();
    m_edit = symbolButton(QStringLiteral("pencil"), palette().color(QPalette::WindowText), this);
    m_edit->setToolTip(tr("Edit Share"));
    m_edit->setAccessibleName(AccessibilityLabels::action(AccessibilityLabels::Action::edit, m_share.name));
    connect(m_edit, &QToolButton::clicked, this, [this] {
        if (m_onEdit)
            m_onEdit();
    });
    QColor red = SystemColors::red();
    red.setAlphaF(0.8);
    m_delete = symbolButton(QStringLiteral("trash"), red, this);
    m_delete->setToolTip(tr("Delete Share"));
    m_delete->setAccessibleName(AccessibilityLabels::action(AccessibilityLabels::Action::deleteItem, m_share.name));
    connect(m_delete, &QToolButton::clicked, this, &NetworkShareRow::confirmDelete);
    // Layout order is button order. The open button is hidden by update() while the share is not
    // mounted, and the others then keep their places at the right edge.
    for (QToolButton *button : {m_open, m_toggle, m_edit, m_delete})
        row->addWidget(button);

    // With the row as receiver, Qt drops these connections when the row is destroyed. That matters
    // because the settings view replaces its rows whenever the saved shares change, while the
    // managers live on.
    connect(m_services.networkManager, &NetworkMountManager::mountedShareIDsChanged, this, &NetworkShareRow::update);
    connect(m_services.keepAlive, &KeepAliveManager::passwordRejectedShareIDsChanged, this, &NetworkShareRow::update);
    connect(m_services.networkManager, &NetworkMountManager::unreachableShareIDsChanged, this,
            &NetworkShareRow::update);
    // No signal has arrived yet, so the first state has to be read here.
    update();
}

// The answer is looked up by share id in the manager's set each time and not cached, so two calls
// around a question or an unmount may differ.
bool NetworkShareRow::isMounted() const
{
    return m_services.networkManager->mountedShareIDs().contains(m_share.id);
}

// isHidden() tests the badge's own flag. isVisible() would also be false while the row or its
// window is not shown, and the list would then come out empty.
QStringList NetworkShareRow::badgeTitles() const
{
    QStringList titles;
    for (StatusBadge *badge : m_badges) {
        if (!badge->isHidden())
            titles.append(badge->text());
    }
    return titles;
}

// Brings the changeable widgets in line with the managers and m_working. It can run at any time
// and any number of times, since it derives everything afresh. Inside this class the name hides
// QWidget::update(), so a plain repaint has to be asked for by its qualified name.
void NetworkShareRow::update()
{
    const bool mounted = isMounted();
    QColor dot = mounted ? SystemColors::green() : SystemColors::secondary(this);
    if (!mounted)
        dot.setAlphaF(0.4);
    // HexArgb keeps the alpha set above, which the default colour name would drop. A radius of 4
    // on the 8 by 8 label makes it a circle.
    m_dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(dot.name(QColor::HexArgb)));
    m_open->setVisible(mounted);
    const QString symbol = mounted ? QStringLiteral("eject.fill") : QStringLiteral("play.fill");
    // The icon is taken away while working, so that it does not show behind the indicator.
    m_toggle->setIcon(m_working ? QIcon()
                                : SymbolIcon::symbolIcon(symbol, mounted ? SystemColors::orange() : SystemColors::green()));
    if (m_working) {
        // The indicator is outside any layout and is centred by hand from the toggle's current
        // size: in a toggle 30 wide, an indicator 16 wide goes to x = 7.
        m_toggleProgress->move((m_toggle->width() - m_toggleProgress->width()) / 2,
                               (m_toggle->height() - m_toggleProgress->height()) / 2);
    }
    m_toggleProgress->setVisible(m_working);
    // The symbol name, tool tip and accessible name keep naming the action even while the icon is
    // blank; the busy state is told by the accessible description.
    m_toggle->setProperty("symbolName", symbol);
    m_toggle->setToolTip(mounted ? tr("Unmount Share") : tr("Mount Share"));
    m_toggle->setAccessibleName(AccessibilityLabels::action(
        mounted ? AccessibilityLabels::Action::unmount : AccessibilityLabels::Action::mount, m_share.name));
    m_toggle->setAccessibleDescription(AccessibilityLabels::busyValue(m_working));
    // Delete is blocked along with the toggle, so a second unmount of the same share cannot be
    // started from this row while one runs.
    m_toggle->setEnabled(!m_working);
    m_delete->setEnabled(!m_working);
    // A share refused for want of a saved password, or of a store to read it
    // from, is not said to have a wrong one.
    PasswordBadge badge = PasswordBadge::rejected;
    // The store is tested first: a share in both sets is shown as lacking the store, because no
    // saved password can be read until one runs.
    if (m_services.keepAlive->passwordStoreMissingShareIDs().contains(m_share.id))
        badge = PasswordBadge::storeMissing;
    else if (m_services.keepAlive->passwordMissingShareIDs().contains(m_share.id))
        badge = PasswordBadge::missing;
    // The badge is rewritten only when its kind changes. On the first pass the property is unset
    // and reads as 0, which equals PasswordBadge::rejected, the very text the constructor gave it.
    // `rejected` therefore has to stay the first enumerator.
    if (m_badges[3]->property("passwordBadge").toInt() != int(badge)) {
        const QString title = passwordBadgeTitle(badge);
        m_badges[3]->setText(title);
        m_badges[3]->setToolTip(passwordBadgeHelp(badge).toHtmlEscaped());
        m_badges[3]->setAccessibleName(title);
        // The titles differ in length, so the minimum width set by the constructor has to be
        // measured again.
        m_badges[3]->setMinimumWidth(m_badges[3]->sizeHint().width());
        m_badges[3]->setProperty("passwordBadge", int(badge));
        m_badges[3]->setProperty("passwordMissing", badge != PasswordBadge::rejected);
    }
    // Only the rejected set decides whether the badge shows; the two sets above merely choose its
    // wording. A share that is in the missing set but not in the rejected one shows no badge.
    m_badges[3]->setVisible(m_services.keepAlive->passwordRejectedShareIDs().contains(m_share.id));
    // As a rejected password has its badge, so has a server the last mount did not reach.
    m_badges[5]->setVisible(!mounted && m_services.networkManager->unreachableShareIDs().contains(m_share.id));
}

// The switch has no default, so a compiler can warn when a new enumerator is not handled.
// `rejected` leaves the switch for the final return, which also gives every path a value.
QString NetworkShareRow::passwordBadgeTitle(PasswordBadge badge)
{
    switch (badge) {
    case PasswordBadge::storeMissing:
        //: Badge: the share's saved password cannot be read because no password store (keyring) is running
        return tr("No Password Store");
    case PasswordBadge::missing:
        //: Badge: no password is saved for the share and the server refused its user name without one
        return tr("No Saved Password");
    case PasswordBadge::rejected:
        break;
    }
    //: Badge: the server rejected the share's password
    return tr("Password Rejected");
}

// Follows the same cases as passwordBadgeTitle(); the two are set together and have to be extended
// together.
QString NetworkShareRow::passwordBadgeHelp(PasswordBadge badge)
{
    switch (badge) {
    case PasswordBadge::storeMissing:
        //: Tooltip for the No Password Store badge
        return tr("No password store is running, so the saved password of this share cannot be read. Larkspire "
                  "stopped reconnecting it until one is. Start the desktop's keyring (such as GNOME Keyring or "
                  "KWallet).");
    case PasswordBadge::missing:
        //: Tooltip for the No Saved Password badge
        return tr("No password is saved for this share and the server did not accept its user name without one, so "
                  "Larkspire stopped reconnecting it. Edit the share to enter the password.");
    case PasswordBadge::rejected:
        break;
    }
    //: Tooltip for the Password Rejected badge
    return tr("The server rejected the saved password, so Larkspire stopped reconnecting this share. Edit the share "
              "to enter the new password.");
}

// Changes the flag and the widgets in one step. Each setWorking(true) needs a matching false in
// the callback, or the toggle and the delete button stay disabled.
void NetworkShareRow::setWorking(bool working)
{
    m_working = working;
    update();
}

void NetworkShareRow::toggleMount()
{
    if (m_working)
        return;
    // The busy state is set before the manager is called, so that even a callback run at once has
    // the last word.
    setWorking(true);
    QPointer<NetworkShareRow> self(this);
    // Makes the completion callback for either direction. The title travels as an untranslated
    // literal, marked for the translators by QT_TRANSLATE_NOOP, and is translated only if an alert
    // is needed. A failure that comes without a message ends the busy state and raises no alert.
    auto finish = [self](const char *title) {
        return [self, title](bool success, const std::optional<QString> &message) {
            if (!self)
                return;
            self->setWorking(false);
            if (!success && message && self->m_onError)
                self->m_onError(QCoreApplication::translate("NetworkShareRow", title), *message);
        };
    };
    //: Alert title
    if (isMounted())
        m_services.networkManager->unmount(m_share, finish(QT_TRANSLATE_NOOP("NetworkShareRow", "Unmount Failed")));
    else
        m_services.networkManager->mounter().mount(m_share, true,
                                                   finish(QT_TRANSLATE_NOOP("NetworkShareRow", "Mount Failed")));
}

// The question says whether the share will also be unmounted, going by its state when asked;
// deleteShare() looks at the state again after the answer.
void NetworkShareRow::confirmDelete()
{
    //: Delete network share confirmation
    const QString title = tr("Delete “%1”?").arg(m_share.name);
    const QString message = isMounted()
                                ? tr("The share will be unmounted and removed from Larkspire, along with its saved "
                                     "password.")
                                : tr("The share will be removed from Larkspire, along with its saved password.");
    // The answer is the index of the chosen button: 0 is Delete Share, and any other value leaves
    // the share as it is.
    const int answer = m_services.alerts->ask(title, message, AppAlert::Style::warning,
                                              {tr("Delete Share"), tr("Cancel")});
    if (answer == 0)
        deleteShare();
}

// A share that is not mounted is removed at once. A mounted one is removed only after its unmount
// succeeded, or after the user chose to remove it although it stays mounted.
void NetworkShareRow::deleteShare()
{
    if (!isMounted()) {
        removeShare();
        return;
    }
    setWorking(true);
    QPointer<NetworkShareRow> self(this);
    m_services.networkManager->unmount(m_share, [self](bool success, const std::optional<QString> &message) {
        if (!self)
            return;
        // The busy state ends before the question below, so the row is usable again if the user
        // cancels.
        self->setWorking(false);
        if (success) {
            self->removeShare();
            return;
        }
        //: Remove Anyway alert message
        const QString text = tr("“%1” could not be unmounted, so it stays mounted. You can still remove it from "
                                "Larkspire; no files on the share are touched.\n\n%2")
                                 .arg(self->m_share.name, message.value_or(QString()));
        //: Remove a network share that could not be unmounted
        const int answer = self->m_services.alerts->ask(tr("Unmount Failed"), text, AppAlert::Style::warning,
                                                        {tr("Remove Anyway"), tr("Cancel")});
        // The row is checked a second time because it may have been destroyed while the question
        // was open.
        if (self && answer == 0)
            self->removeShare();
    });
}

void NetworkShareRow::removeShare()
{
    // The adoption goes first, so a refresh cannot tie the mount to a share that is gone.
    m_services.networkManager->forgetAdoption(m_share.id);
    // The settings view answers a change of the saved shares by replacing its rows, this one
    // included, so removal is the last thing done here.
    m_services.persistence->removeNetworkShare(m_share);
}

} // namespace larkspire
