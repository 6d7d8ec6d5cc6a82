#pragma once

#include "Managers/VolumeListState.h"
#include "Models/DiskModels.h"
#include "Models/NetworkShare.h"
#include "Views/Main/DriveListRules.h"
#include "Views/Main/MainViewRules.h"
#include "Views/Main/PopoverServices.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QScrollArea>
#include <QSet>
#include <memory>
#include <optional>
#include <utility>

class QTimer;
class QVBoxLayout;

namespace larkspire {

class DiskAndVolumesView;
class DriveManager;
class ManualSharesSectionHeader;
class NetworkShareMainRow;
class SavedSharesSectionHeader;
class PersistenceManager;
class SectionHeaderView;
class UserDefaults;
class VolumeRowView;

/// The scrolling body of the popover: the pinned volumes, then the internal
/// disks, external disks and disk images, each section shown only when it has
/// rows. Every render computes the list state once from the disk inventory,
/// the settings store, keep-alive and the low-space settings, and hands it to
/// the pinned rows and every disk section.
///
/// Rows are kept by identity across renders (pinned rows by volume id, disk
/// sections by disk id), so a refresh does not take a row's keyboard focus or a
/// section's expansion away, and only what changed is laid out again. A render
/// makes the new disk sections that may be in sight, more only within a turn's
/// budget, and leaves the rest for the next turns of the event loop, top first,
/// so a long list never holds the popover up. Only the disk sections near sight
/// are shown: the others wait hidden in their place (the list is as tall as all
/// of them) and come out as they scroll near sight or the keyboard reaches them.
/// The saved shares and the shares connected by hand
/// follow the disk sections, each under its header with the bulk buttons;
/// share rows are kept by share id and follow the share manager themselves.
class DriveListView : public QScrollArea {
    Q_OBJECT
public:
    /// What the root hands down at each of its renders.
    struct Content {
        QList<Volume> pinnedVolumes;
        MainViewRules::DiskGroups groups;
        QList<NetworkShare> networkShares;
        QList<NetworkShare> manualShares;

        friend bool operator==(const Content &, const Content &) = default;
    };

    static constexpr int minimumListHeight = 50;

    DriveListView(DriveManager &driveManager, PersistenceManager &persistence, UserDefaults &defaults,
                  std::shared_ptr<const PopoverServices> services, QWidget *parent = nullptr);

    void setContent(const Content &content);
    const Content &content() const { return m_content; }
    /// Keep-alive's reconnecting volumes, by composite id.
    void setReconnectingVolumeIDs(const QSet<QString> &ids);
    /// The greatest height of the list; beyond it the list scrolls.
    void setMaximumListHeight(int height);

    /// The per-volume state of this render's rows (computed once per render).
    VolumeListState listState() const;

    /// The sections shown, in order.
    QList<DriveListRules::Section> sections() const { return m_sections; }
    /// The headers of the labelled sections shown, in order.
    QList<SectionHeaderView *> sectionHeaders() const;
    QList<VolumeRowView *> pinnedRows() const;
    QList<DiskAndVolumesView *> diskSections() const;
    /// The share rows shown, saved ones first, in list order.
    QList<NetworkShareMainRow *> shareRows() const;
    /// The share sections' headers while shown; null otherwise.
    SavedSharesSectionHeader *savedSharesHeader() const;
    ManualSharesSectionHeader *manualSharesHeader() const;
    /// The rows' focusable parts in list order.
    QList<QWidget *> focusChain() const;
    /// Changes whenever `focusChain()` may have: the same number, the same chain.
    quint64 focusChainRevision() const { return m_focusChainRevision; }

    /// The height all rows need at the list's width, unbounded.
    int contentHeight() const;
    /// As tall as the rows need, within the minimum and the greatest height.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// A long list's first build goes on in the next turns: more sections are
    /// still to come at the list's foot.
    bool isBuildingMore() const { return m_buildingMore; }

    /// Renders again from the managers' current state. While the list is not
    /// shown it only notes that it is out of date, and renders when shown.
    void render();
    /// Renders now, shown or not, when a render was left for later.
    void renderIfStale();
    /// Makes, lays out and paints one section of `disk` off screen and throws
    /// it away: the process's first opening then finds the symbols rendered,
    /// the fonts loaded and the text shaper ready instead of paying for them
    /// while the user waits.
    void warmUp(const PhysicalDisk &disk);
    /// While closed: renders what was left for later and makes the sections
    /// an opening shows first, laid out at the width the list will have, so
    /// that the opening only shows them. The others wait for the opening.
    void prepareWhileClosed();

    /// Hides the disk sections far from sight (they keep their place), so that
    /// the next opening shows only the widgets in sight. Called before the
    /// window closes, closing too passes them by: hiding a window sends every
    /// widget shown in it its own events, twice for one hidden afterwards.
    /// Once closed it also shows again the sections near sight that were parked
    /// (showing costs nothing in a hidden window).
    void parkOutOfSight();

    /// How long the list stays closed before the disk sections parked far from
    /// sight are let go of (10 s unless set).
    void setReleaseDelay(int ms);

    /// The focusable parts of `focusChain()` the keyboard can reach: those
    /// shown, and those in sections parked far from sight.
    QList<QWidget *> reachableFocusChain() const;
    /// Shows the parked section holding `widget`, if any, and scrolls
    /// `widget` into sight.
    void bringIntoSight(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

Q_SIGNALS:
    /// A render changed what is listed (the popover may need a new height).
    void rendered();
    /// Disk sections far from sight were let go of while the list was closed.
    void sectionsReleased();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // A turn of the event loop makes the new disk sections that may be in sight
    // (down to the list's greatest height), more only while it is still within
    // a third of a frame; the rest wait for the next turns. Input that comes
    // meanwhile waits for the turn and for the paint after it, and the two
    // together stay within a frame. Building every row of a long
    // list at once kept the popover from opening, and the main thread from its
    // events, for a long while. Every render of one turn (the popover's opening
    // renders several times) shares that budget, and so does what the sections
    // made or shown cost after the render: their layout and paint. A turn's whole
    // time, measured when it ends, tells what one more section costs.
    static constexpr qint64 kTurnBudgetNs = 5'000'000;

    /// Starts the turn's clock and its end, unless this turn already has them.
    void beginTurn();
    /// Ends the turn: its measured time per section made or shown becomes the
    /// cost the next turns plan with.
    void endTurn();
    /// One more section may be made or shown out of sight in this turn.
    bool turnHasRoom() const;
    /// Puts the layout's items in `order`: gone ones leave, new ones go in at
    /// their place, the others keep their items (and their cached sizes).
    void placeInLayout(const QList<QWidget *> &order);

    void renderNow();
    /// Gives the body the viewport's width and the height its rows need
    /// there, and lays it out.
    void fitBodyToViewport();
    /// The next turn of a long list's first build: the same inputs, more sections.
    void buildMore();
    /// Has the window lay the list out while closed (Qt does so only when
    /// shown), so that the viewport has the width it opens with.
    void layOutWhileClosed();
    /// The body's part in sight.
    QRect sight() const;
    /// The body's part in sight, with `screens` screenfuls above and below it.
    QRect nearSight(int screens = 1) const;
    /// Shows the parked sections in sight now, those near it within this
    /// turn's budget, and parks the ones shown that are far from it; what is
    /// left waits for the next turn.
    void followSight();
    /// While closed for a while: lets go of a few disk sections parked far from
    /// sight a turn (their expansion is kept), until none is left; the next
    /// opening makes them again as it makes a long list.
    void releaseFarSections();
    /// Takes a disk section out of the list and deletes it (its entry in
    /// `m_diskSections` is the caller's).
    void dropSection(DiskAndVolumesView *section);
    /// A disk that leaves the list comes back afresh: what was kept of its
    /// section goes, and a section kept while the list is closed is made anew.
    void forgetDepartedDisks(const QSet<QString> &listedDiskIDs);
    /// Drops the sections of the disks that left while the list was closed.
    void dropDepartedSections();
    /// The disk section parked far from sight that holds `widget`, if any.
    QWidget *parkedSectionOf(const QWidget *widget) const;
    void ignoreDisk(const PhysicalDisk &disk);
    /// Opens the row's custom-mount-point editor, or closes it when open.
    void toggleCustomMountPointEditor(const QString &rowID);
    /// The id of the listed disk holding the volume `volumeID`, and the volume.
    std::optional<std::pair<QString, Volume>> listedVolume(const QString &volumeID) const;
    /// Collapses the editor when it is open under a pinned row that is gone.
    void closeOrphanedPinnedEditor();
    VolumeListState::Inputs listStateInputs() const;

    DriveManager &m_driveManager;
    PersistenceManager &m_persistence;
    UserDefaults &m_defaults;
    std::shared_ptr<const PopoverServices> m_services;
    Content m_content;
    QSet<QString> m_reconnectingVolumeIDs;
    int m_maximumHeight;
    // The list state of the last render; made again by the next render a
    // change asks for, kept by the turns that only build further sections.
    std::shared_ptr<const VolumeListState> m_listState;
    bool m_rendering = false;
    bool m_renderAgain = false;
    bool m_stale = false;
    /// A pass left disk sections to make; the next turn makes more.
    bool m_buildingMore = false;
    /// Sections were left to make when the list closed: the opening goes on with them.
    bool m_buildWhenShown = false;
    /// Since the first render of this turn of the event loop (invalid between turns).
    QElapsedTimer m_turnClock;
    /// Fires once the event loop has come back, ending the turn.
    QTimer *m_turnEnd = nullptr;
    /// This turn opened the list: it makes no sections out of sight.
    bool m_opening = false;
    /// Sections made or shown in this turn.
    int m_turnSections = 0;
    /// What one section made or shown cost the last turn that made some, all
    /// told (building, showing, layout, paint); half a turn's budget until a
    /// turn was measured, so an unmeasured turn makes two.
    qint64 m_sectionCostNs = kTurnBudgetNs / 2;

    QWidget *m_body = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QMap<DriveListRules::Section, SectionHeaderView *> m_headers;
    QHash<QString, VolumeRowView *> m_pinnedRows;
    QHash<QString, DiskAndVolumesView *> m_diskSections;
    SavedSharesSectionHeader *m_savedSharesHeader = nullptr;
    ManualSharesSectionHeader *m_manualSharesHeader = nullptr;
    QHash<QUuid, NetworkShareMainRow *> m_savedShareRows;
    QHash<QUuid, NetworkShareMainRow *> m_manualShareRows;
    QList<DriveListRules::Section> m_sections;
    QList<QWidget *> m_order;
    quint64 m_focusChainRevision = 0;
    /// Disk sections hidden while far from sight.
    QSet<QWidget *> m_parked;
    /// Lets go of the sections far from sight once the list has been closed a while.
    QTimer *m_release = nullptr;
    /// What a disk section let go of shows again when it is made again.
    struct ReleasedSection {
        bool expanded = true;
        /// The volumes whose Snapshots list was open.
        QSet<QString> openSnapshotLists;
    };
    /// The disk sections let go of, by disk id, until made again or their disk leaves.
    QHash<QString, ReleasedSection> m_released;
    /// Disks whose sections were kept while the list was closed and that left
    /// meanwhile: the next render makes them afresh if they came back.
    QSet<QString> m_departed;
    bool m_releasing = false;
    QTimer *m_followSight = nullptr;
};

} // namespace larkspire
