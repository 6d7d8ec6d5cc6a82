/*
 * Builds seven stacked cards from the settings store and redraws them when the store or the disk
 * inventory signals a change. A removal in the first six cards changes the store directly, and the
 * store's signals lead back to render(). A removal in the last card takes time: its key goes into
 * m_removing, a service is called, and finishRemoval() takes the key out again and shows the
 * outcome. The services are functions handed in by the caller, with shared() binding them to the
 * application-wide store and inventory. The store and inventory pointers must not be null, since
 * the constructor and render() use them directly.
 */
#include "Views/Settings/ManagementSettingsView.h"

#include "Views/Settings/UnsupportedCustomMountRulesView.h"

#include "Managers/DriveManager.h"
#include "Managers/PersistenceManager.h"
#include "Managers/VolumeMenuRules.h"
#include "Utilities/AlertPresenting.h"
#include "Utilities/Log.h"
#include "Views/Components/FeedbackHUD.h"
#include "Views/Settings/ManagedEntryRow.h"
#include "Views/Settings/ManagementSectionView.h"
#include "Views/Settings/ManagementSettingsRules.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace larkspire {

using namespace ManagementSettingsRules;

// Leaves remount and showFeedback empty; the constructor then fills in their defaults.
ManagementSettingsView::Services ManagementSettingsView::Services::shared(AlertPresenting *alerts)
{
    Services services;
    services.persistence = &PersistenceManager::shared();
    services.drives = &DriveManager::shared();
    // Kept as a plain pointer, so the presenter must outlive the view: presentRemovalError() uses
    // it long after this call.
    services.alerts = alerts;
    // The store's one serial chain of /etc/fstab jobs removes entries and rules.
    const auto removal = [](const RemovalCompletion &completion) {
        // Translates the store's result into the view's own type. The completion is copied into
        // the returned function, so it lives as long as the store holds that function.
        return [completion](const PersistenceManager::CustomMountPointUpdateResult &result) {
            using Kind = PersistenceManager::CustomMountPointUpdateResult::Kind;
            // Whatever is neither success nor cancelled ends as a failure with the store's
            // message, so an outcome of another kind raises an alert instead of passing silently.
            completion(result.kind == Kind::success     ? RemovalResult::success()
                       : result.kind == Kind::cancelled ? RemovalResult::cancelled()
                                                        : RemovalResult::failure(result.message));
        };
    };
    services.removeCustomMountPoint = [removal](const VolumeCustomMountPoint &entry, RemovalCompletion completion) {
        PersistenceManager::shared().removeCustomMountPoint(entry, removal(completion));
    };
    services.removeCustomMountRule = [removal](const FstabRules::CustomMountRule &rule, RemovalCompletion completion) {
        PersistenceManager::shared().removeCustomMountRule(rule, removal(completion));
    };
    services.removeForeignRule = [removal](const FstabRules::ForeignRule &rule, RemovalCompletion completion) {
        PersistenceManager::shared().removeForeignFstabRule(rule, removal(completion));
    };
    // The concrete view type is named only here; the rest of the class handles a plain QWidget
    // that it inserts, hides and deletes.
    services.makeUnsupportedRulesView = [](const QList<FstabRules::CustomMountRule> &rules,
                                           const QList<VolumeCustomMountPoint> &savedEntries,
                                           const QSet<QString> &removingIDs,
                                           std::function<void(const FstabRules::CustomMountRule &)> onRemove,
                                           QWidget *parent) -> QWidget * {
        return new UnsupportedCustomMountRulesView(rules, savedEntries, removingIDs, std::move(onRemove), parent);
    };
    return services;
}

// Completes the services, creates the cards, connects the signals and draws once. The cards must
// come before the signals and the first draw, because render() indexes m_sections from 0 to 6
// without checking its size.
ManagementSettingsView::ManagementSettingsView(const Services &services, QWidget *parent)
    : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("ManagementSettingsView"));
    if (!m_services.remount) {
        // Held through a QPointer, so a remount asked for after the inventory is gone does
        // nothing.
        QPointer<DriveManager> drives(m_services.drives);
        m_services.remount = [drives](const Volume &volume) {
            if (drives)
                drives->remount(volume);
        };
    }
    if (!m_services.showFeedback)
        m_services.showFeedback = &FeedbackHUD::show;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With the bar always present, the cards keep their width when a growing list passes the
    // visible height.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    m_column = new QVBoxLayout(content);
    // The same margins and spacing as the General tab's form.
    m_column->setContentsMargins(20, 16, 20, 16);
    m_column->setSpacing(18);

    struct Card {
        QString title;
        const char *symbol;
        QString empty;
        QString footer;
    };
    // The order of this table fixes the indexes used elsewhere: render() fills sections 0 to 5,
    // renderCustomMountPoints() fills 6, and customMountPointsSection() returns 6. A card added in
    // the middle shifts those after it, so the numbers there must change with it.
    const Card cards[] = {
        {tr("Ignored Volumes"), "eye.slash.fill", tr("No Ignored Volumes"),
         tr("Right-click a volume to ignore it. Useful for system partitions like “EFI” that you don't need to "
            "manage.")},
        {tr("Protected Volumes"), "lock.shield.fill", tr("No Protected Volumes"),
         tr("Right-click a volume to protect it from “Unmount All” and sleep actions.")},
        {tr("Blocked from Auto-Mounting"), "hand.raised.fill", tr("No Volumes Blocked from Auto-Mounting"),
         tr("Right-click a volume to prevent it from mounting automatically while Larkspire is running.")},
        {tr("Kept Mounted Volumes"), "arrow.triangle.2.circlepath", tr("No Volumes Kept Mounted"),
         tr("Right-click a volume and choose “Keep Mounted (Auto-Reconnect)” to remount it automatically when it "
            "drops.")},
        {tr("Unmount When Idle"), "moon.zzz.fill", tr("No Volumes Unmounted When Idle"),
         tr("Right-click a volume on an external drive and choose “Unmount When Idle” to unmount it after some "
            "minutes without reads or writes. A volume still in use stays mounted and is tried again later. Time "
            "Machine disks stay mounted.")},
        {tr("Pinned Volumes"), "pin.fill", tr("No Pinned Volumes"),
         tr("Right-click a volume and choose “Pin to Top” to list it first.")},
        {tr("Custom Mount Points"), "folder.badge.gearshape", tr("No Custom Mount Points"),
         tr("Right-click a volume and choose “Custom Mount Point…” to mount it in a folder of your choice. Removing "
            "an entry also removes its system mount rule (/etc/fstab) and may ask for your admin password.")},
    };
    for (const Card &card : cards) {
        auto *section = new ManagementSectionView(card.title, QString::fromLatin1(card.symbol), card.empty,
                                                  card.footer, content);
        m_column->addWidget(section);
        m_sections.append(section);
    }
    // Takes up the spare height, so short cards stay at the top of the scroll area instead of
    // spreading out.
    m_column->addStretch(1);
    scroll->setWidget(content);

    PersistenceManager *store = m_services.persistence;
    // The braced list compiles only while these signals share one signature. They share one
    // handler too, so a change in one list rebuilds the rows of the others as well.
    for (auto changed :
         {&PersistenceManager::ignoredVolumesChanged, &PersistenceManager::protectedVolumesChanged,
          &PersistenceManager::blockedVolumesChanged, &PersistenceManager::keepAliveVolumesChanged,
          &PersistenceManager::idleUnmountVolumesChanged, &PersistenceManager::pinnedVolumeIDsChanged,
          &PersistenceManager::customMountPointsChanged, &PersistenceManager::fstabCustomMountRulesChanged,
          &PersistenceManager::foreignFstabRulesChanged})
        connect(store, changed, this, &ManagementSettingsView::render);
    // Names of pinned entries and rules are looked up among the connected volumes, so plugging or
    // unplugging a disk can change rows although the stored lists stay the same.
    connect(m_services.drives, &DriveManager::physicalDisksChanged, this, &ManagementSettingsView::render);
    render();
}

QList<Volume> ManagementSettingsView::connectedVolumes() const
{
    return ManagementSettingsRules::connectedVolumes(m_services.drives->physicalDisks());
}

// Draws each card afresh from the store's present contents. The one piece of row state that
// outlives a redraw is m_removing, which marks the custom mount points being removed.
void ManagementSettingsView::render()
{
    PersistenceManager *store = m_services.persistence;
    DriveManager &drives = *m_services.drives;
    // The callbacks only change the store; redrawing is left to the store's change signals
    // connected in the constructor.
    m_sections[0]->setVolumeRecords(store->ignoredVolumes(), [store](const ManagedVolumeInfo &info) {
        store->unignore(info);
    }, drives);
    m_sections[1]->setVolumeRecords(store->protectedVolumes(), [store](const ManagedVolumeInfo &info) {
        store->unprotect(info);
    }, drives);
    m_sections[2]->setVolumeRecords(store->blockedVolumes(), [store](const ManagedVolumeInfo &info) {
        store->unblock(info);
    }, drives);
    m_sections[3]->setVolumeRecords(store->keepAliveVolumes(), [store](const ManagedVolumeInfo &info) {
        store->unkeepAlive(info);
    }, drives);

    QList<ManagementSectionView::Row> idle;
    for (const IdleUnmountVolume &record : store->idleUnmountVolumes()) {
        // The false stands where custom mount point rows pass their running state: this removal
        // has no waiting phase to show. The record is captured by copy and stays valid after the
        // loop.
        idle.append({record.id(),
                     new ManagedEntryRow(record.name, QStringLiteral("moon.zzz"),
                                         {VolumeMenuRules::idleUnmountChoiceTitle(record.minutes),
                                          volumeDetail(record.volumeUUID)},
                                         std::nullopt, false, [store, record] { store->removeIdleUnmount(record); })});
    }
    m_sections[4]->setRows(idle);

    const QList<Volume> volumes = connectedVolumes();
    QList<ManagementSectionView::Row> pinned;
    for (const QString &id : store->pinnedVolumeIDs()) {
        // A pin stores only its id, so the name comes from the connected volumes. The pin of an
        // unplugged volume is still listed and can be removed; the id beneath it tells such rows
        // apart when several read "Volume Not Connected".
        pinned.append({id, new ManagedEntryRow(pinnedVolumeName(id, volumes), QStringLiteral("pin"), {id},
                                               std::nullopt, false, [store, id] { store->unpin(id); })});
    }
    m_sections[5]->setRows(pinned);

    renderCustomMountPoints();
}

// Redraws the last card and the optional view above it. Apart from render(), the start and end of
// each removal call this directly, since only the running state has changed then and the other six
// cards can stay as they are.
void ManagementSettingsView::renderCustomMountPoints()
{
    PersistenceManager *store = m_services.persistence;
    const QList<FstabRules::CustomMountRule> unsupported =
        FstabRules::unsupportedCustomMountRules(store->fstabCustomMountRules());
    if (m_unsupported) {
        // Hidden now but deleted later, because this redraw can be set off by the view's own
        // remove callback, and deleting it here would destroy the object whose code is still
        // running.
        m_unsupported->hide();
        m_unsupported->deleteLater();
        // Cleared at once, so unsupportedRulesView() returns null if no new view is made below.
        m_unsupported = nullptr;
    }
    if (!unsupported.isEmpty() && m_services.makeUnsupportedRulesView) {
        QPointer<ManagementSettingsView> self(this);
        // The callback leads to removeRule(), the same path the card's own rules take, so
        // m_removing guards both and the new view learns from it which removals are running.
        m_unsupported = m_services.makeUnsupportedRulesView(
            unsupported, store->customMountPoints(), m_removing,
            [self](const FstabRules::CustomMountRule &rule) {
                if (self)
                    self->removeRule(rule);
            },
            m_sections[6]->parentWidget());
        // Inserting at the card's own index pushes the card down: on the first draw the card is at
        // 6, so the view takes 6 and the card moves to 7. The index is looked up each time because
        // a replaced view awaiting deletion still holds a place in the layout. Positions in
        // m_sections don't change.
        if (m_unsupported)
            m_column->insertWidget(m_column->indexOf(m_sections[6]), m_unsupported);
    }

    // Missing removal services don't hide entries: the rows are still listed, with their remove
    // buttons disabled.
    const bool canRemove = bool(m_services.removeCustomMountPoint);
    const bool canRemoveRules = bool(m_services.removeCustomMountRule);
    const QList<Volume> volumes = connectedVolumes();
    QList<ManagementSectionView::Row> rows;
    for (const CustomMountPointItem &item : customMountPointItems(store->customMountPoints(),
                                                                   store->fstabCustomMountRules())) {
        ManagedEntryRow *row = nullptr;
        if (item.isSaved()) {
            const VolumeCustomMountPoint entry = item.saved();
            // The callback carries its own copy of the entry, as the list being looped over is a
            // temporary that is gone when the button is clicked.
            row = new ManagedEntryRow(entry.name, QStringLiteral("folder.badge.gearshape"),
                                      {entry.mountPoint, volumeDetail(entry.volumeUUID)}, std::nullopt,
                                      m_removing.contains(removalKey(entry)),
                                      [this, entry] { removeCustomMountPoint(entry); });
            if (row->removeButton())
                row->removeButton()->setEnabled(canRemove);
        } else {
            const FstabRules::CustomMountRule rule = item.rule();
            //: A custom mount point rule in /etc/fstab that Larkspire has no saved entry for
            const QString untracked = tr("Not Tracked by Larkspire");
            // A saved entry brings its own name and keeps it while unplugged. A rule has just a
            // UUID to go by, so its title is that of the connected volume or "Volume Not
            // Connected".
            row = new ManagedEntryRow(connectedVolumeName(rule.volumeUUID, volumes),
                                      QStringLiteral("folder.badge.questionmark"),
                                      {rule.mountPoint, volumeDetail(rule.volumeUUID)}, untracked,
                                      m_removing.contains(removalKey(rule)), [this, rule] { removeRule(rule); });
            if (row->removeButton())
                row->removeButton()->setEnabled(canRemoveRules);
        }
        rows.append({item.id(), row});
    }
    // Lines that look like the app's own but that it did not write: shown
    // whole, removed only by the user's own click.
    const bool canRemoveForeign = bool(m_services.removeForeignRule);
    for (const FstabRules::ForeignRule &rule : store->foreignFstabRules()) {
        // One key serves as the row's id and as its mark in m_removing, so removeForeignRule()
        // must build it with the same function.
        const QString key = foreignRuleKey(rule);
        //: A line in /etc/fstab that looks like Larkspire's own but that Larkspire did not write
        const QString note = tr("Not Written by Larkspire");
        // A line without a volume UUID cannot be matched to a volume and gets a general title;
        // with one, the title follows the connected volumes as for other rules.
        const QString name = rule.volumeUUID.isEmpty() ? tr("Rule in /etc/fstab")
                                                       : connectedVolumeName(rule.volumeUUID, volumes);
        auto *row = new ManagedEntryRow(name, QStringLiteral("exclamationmark.triangle"), rule.lines, note,
                                        m_removing.contains(key), [this, rule] { removeForeignRule(rule); });
        // A Qt tooltip may read its text as rich text, so the lines are escaped first to keep
        // their characters from acting as markup.
        row->setToolTip(rule.lines.join(u'\n').toHtmlEscaped());
        if (row->removeButton())
            row->removeButton()->setEnabled(canRemoveForeign);
        rows.append({key, row});
    }
    m_sections[6]->setRows(rows);
}

// Starts a removal and returns; the outcome arrives in finishRemoval(). A repeated request for a
// key still running, or one without a service, is dropped. The two functions below follow the same
// pattern.
void ManagementSettingsView::removeForeignRule(const FstabRules::ForeignRule &rule)
{
    const QString key = foreignRuleKey(rule);
    if (m_removing.contains(key) || !m_services.removeForeignRule)
        return;
    // Marked before the redraw, so the row shows as running, and before the service call: if the
    // completion came at once, finishRemoval() would otherwise remove a key not yet there, and the
    // later insert would leave the row running for good.
    m_removing.insert(key);
    renderCustomMountPoints();
    QPointer<ManagementSettingsView> self(this);
    m_services.removeForeignRule(rule, [self, key](const RemovalResult &result) {
        if (!self)
            return;
        // No volume is offered for a remount here, so a success ends with the feedback alone.
        self->finishRemoval(key, result, foreignRuleRemovedMessage(), [] { return std::optional<Volume>(); });
    });
}

void ManagementSettingsView::removeCustomMountPoint(const VolumeCustomMountPoint &entry)
{
    const QString key = removalKey(entry);
    if (m_removing.contains(key) || !m_services.removeCustomMountPoint)
        return;
    m_removing.insert(key);
    renderCustomMountPoints();
    QPointer<ManagementSettingsView> self(this);
    // Message and UUID are copied up front because the completion can run after the entry
    // reference has ended.
    const QString message = removedMessage(entry);
    const QString volumeUUID = entry.volumeUUID;
    m_services.removeCustomMountPoint(entry, [self, key, message, volumeUUID](const RemovalResult &result) {
        if (!self)
            return;
        // The volume is looked up only after a success, not when the removal starts, so one
        // unplugged or unmounted in the meantime is seen in its present state.
        self->finishRemoval(key, result, message, [self, volumeUUID]() -> std::optional<Volume> {
            return volumeWithID(volumeUUID, self->connectedVolumes());
        });
    });
}

// Serves the untracked rules in the card and those in the unsupported view alike.
void ManagementSettingsView::removeRule(const FstabRules::CustomMountRule &rule)
{
    const QString key = removalKey(rule);
    if (m_removing.contains(key) || !m_services.removeCustomMountRule)
        return;
    m_removing.insert(key);
    renderCustomMountPoints();
    QPointer<ManagementSettingsView> self(this);
    const QString volumeUUID = rule.volumeUUID;
    m_services.removeCustomMountRule(rule, [self, key, volumeUUID](const RemovalResult &result) {
        if (!self)
            return;
        self->finishRemoval(key, result, ruleRemovedMessage(), [self, volumeUUID]() -> std::optional<Volume> {
            // The UUID is matched with letter case ignored: abcd-12 finds ABCD-12, which the exact
            // volumeWithID() used for saved entries would not.
            return connectedVolume(volumeUUID, self->connectedVolumes());
        });
    });
}

// Common end of the three kinds of removal. The key is taken out first whatever the outcome, so
// after a failure or a cancel the row is idle again and can be retried.
void ManagementSettingsView::finishRemoval(const QString &key, const RemovalResult &result, const QString &message,
                                           const std::function<std::optional<Volume>()> &volumeToRemount)
{
    m_removing.remove(key);
    renderCustomMountPoints();
    switch (result.kind) {
    case RemovalResult::Kind::failure:
        m_removalErrorMessage = result.message;
        // Shown once the store's completion has returned; a second failure
        // before the first is answered replaces the message.
        if (!m_presentingError)
            QTimer::singleShot(0, this, &ManagementSettingsView::presentRemovalError);
        break;
    // Nothing to report: the redraw above has already ended the row's running state.
    case RemovalResult::Kind::cancelled:
        break;
    case RemovalResult::Kind::success:
        // Neither this function nor remount can be empty here, as the constructor filled both.
        m_services.showFeedback(message, QStringLiteral("checkmark.circle.fill"), HUDTint::success);
        // Back at its default location only when it is mounted now.
        if (const std::optional<Volume> volume = volumeToRemount(); volume && volume->isMounted)
            m_services.remount(*volume);
        break;
    }
}

// Shows waiting failure messages one after another. Without an alert presenter it returns early
// and the message stays readable through removalErrorMessage().
void ManagementSettingsView::presentRemovalError()
{
    if (m_presentingError || !m_removalErrorMessage || !m_services.alerts)
        return;
    // Raised while an alert is up, because another removal can fail in that time. finishRemoval()
    // then only replaces the message, which the loop below picks up, and a call already queued
    // returns at the check above.
    m_presentingError = true;
    QPointer<ManagementSettingsView> self(this);
    AlertPresenting *alerts = m_services.alerts;
    while (self && self->m_removalErrorMessage) {
        // Copied for the comparison after the alert. If A is on show and B arrives, the stored
        // text differs, is kept, and the next round shows B. A second failure with the same text
        // as A is cleared together with it.
        const QString shown = *self->m_removalErrorMessage;
        //: Alert title
        alerts->present(AppAlert::basic(tr("Custom Mount Point"), shown));
        // The window may have closed meanwhile; a failure that arrived while
        // the alert was up is shown next.
        if (self && self->m_removalErrorMessage == shown)
            self->m_removalErrorMessage.reset();
    }
    // Once the view is destroyed no member may be touched, so the flag is lowered only if it still
    // exists.
    if (self)
        m_presentingError = false;
}

} // namespace larkspire
