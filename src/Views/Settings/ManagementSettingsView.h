#pragma once

#include "Managers/FstabRules.h"
#include "Models/DiskModels.h"
#include "Models/ManagedVolumeInfo.h"
#include "Views/Components/HUDTint.h"

#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace larkspire {

class AlertPresenting;
class DriveManager;
class ManagementSectionView;
class PersistenceManager;

/// The Management tab: every per-volume list of the settings store, the
/// pinned volumes and the custom mount points (with the managed /etc/fstab
/// rules no saved entry accounts for), each entry with its Remove. The lists
/// are removed from at once; a custom mount point or rule goes through the
/// store's serial /etc/fstab jobs, with progress on its row, an alert when it
/// fails and the feedback panel and a remount when it succeeds.
class ManagementSettingsView : public QWidget {
    Q_OBJECT
public:
    /// How a custom-mount-point removal ended.
    struct RemovalResult {
        enum class Kind { success, cancelled, failure };
        Kind kind = Kind::success;
        /// The store's message, ready to show, for `failure`.
        QString message;

        static RemovalResult success() { return {Kind::success, {}}; }
        static RemovalResult cancelled() { return {Kind::cancelled, {}}; }
        static RemovalResult failure(const QString &message) { return {Kind::failure, message}; }
    };
    /// Called once, on the main thread.
    using RemovalCompletion = std::function<void(const RemovalResult &)>;
    /// Builds the view of the managed rules of an unsupported file-system type
    /// for `rules` (never empty); it calls `onRemove` with the rule to remove.
    using UnsupportedRulesViewFactory = std::function<QWidget *(
        const QList<FstabRules::CustomMountRule> &rules, const QList<VolumeCustomMountPoint> &savedEntries,
        const QSet<QString> &removingIDs, std::function<void(const FstabRules::CustomMountRule &)> onRemove,
        QWidget *parent)>;

    struct Services {
        PersistenceManager *persistence = nullptr;
        DriveManager *drives = nullptr;
        /// Shows the "Custom Mount Point" alert of a failed removal.
        AlertPresenting *alerts = nullptr;
        /// Removes a saved custom mount point through the store's /etc/fstab
        /// jobs; empty: custom mount points cannot be removed here.
        std::function<void(const VolumeCustomMountPoint &, RemovalCompletion)> removeCustomMountPoint;
        /// The same for a rule of /etc/fstab without a saved entry.
        std::function<void(const FstabRules::CustomMountRule &, RemovalCompletion)> removeCustomMountRule;
        /// Removes the lines of a rule the app did not write; empty: they are
        /// listed without a remove button.
        std::function<void(const FstabRules::ForeignRule &, RemovalCompletion)> removeForeignRule;
        /// Empty: the rules of unsupported file systems are not listed.
        UnsupportedRulesViewFactory makeUnsupportedRulesView;
        /// Empty: the disk inventory's remount.
        std::function<void(const Volume &)> remount;
        /// Empty: the feedback panel.
        std::function<void(const QString &message, const QString &symbol, HUDTint tint)> showFeedback;

        /// The shared store and inventory; `alerts` is the caller's.
        static Services shared(AlertPresenting *alerts);
    };

    explicit ManagementSettingsView(const Services &services, QWidget *parent = nullptr);

    /// The sections in order: ignored, protected, blocked, kept mounted, idle
    /// unmount, pinned, custom mount points.
    QList<ManagementSectionView *> sections() const { return m_sections; }
    ManagementSectionView *customMountPointsSection() const { return m_sections.value(6); }
    /// The view of the unsupported rules while there are such rules, else null.
    QWidget *unsupportedRulesView() const { return m_unsupported; }
    const QSet<QString> &removingCustomMountPointIDs() const { return m_removing; }
    const std::optional<QString> &removalErrorMessage() const { return m_removalErrorMessage; }

    void removeCustomMountPoint(const VolumeCustomMountPoint &entry);
    void removeRule(const FstabRules::CustomMountRule &rule);
    void removeForeignRule(const FstabRules::ForeignRule &rule);

private:
    void render();
    void renderCustomMountPoints();
    void finishRemoval(const QString &key, const RemovalResult &result, const QString &message,
                       const std::function<std::optional<Volume>()> &volumeToRemount);
    void presentRemovalError();
    QList<Volume> connectedVolumes() const;

    Services m_services;
    QVBoxLayout *m_column = nullptr;
    QList<ManagementSectionView *> m_sections;
    QWidget *m_unsupported = nullptr;
    QSet<QString> m_removing;
    std::optional<QString> m_removalErrorMessage;
    bool m_presentingError = false;
};

} // namespace larkspire
