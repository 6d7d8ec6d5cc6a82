#pragma once

#include "Views/Settings/BehaviorSettingsRules.h"
#include "Views/Settings/SettingsSection.h"

#include <QHash>
#include <QMap>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace larkspire {

class AlertPresenting;

class ActivityIndicator;
class DiskMounter;
class LaunchAtLoginManager;
class NotificationManager;
class PersistenceManager;
class PowerEvents;
class UserDefaults;

/// The switches that change what the application does by itself: login item,
/// automatic-mount blocking, startup rules, Finder after mounting, unmounting
/// at sleep and screen lock, notifications and the low-space warning. Settings
/// that only steer other parts are written to the user defaults at once; the
/// others go through their managers, whose published state the rows follow.
class BehaviorSettingsSection : public SettingsSection {
    Q_OBJECT
public:
    using Row = BehaviorSettingsRules::Row;

    /// The managers the section binds to; all are needed.
    struct Services {
        LaunchAtLoginManager *launchManager = nullptr;
        DiskMounter *diskMounter = nullptr;
        PersistenceManager *persistence = nullptr;
        NotificationManager *notifications = nullptr;
        UserDefaults *defaults = nullptr;
        /// Says what to do when the notification settings cannot be opened;
        /// null: the failure is only logged.
        AlertPresenting *alerts = nullptr;
        /// Whether sleep and screen lock can be followed here; null: taken as followed.
        PowerEvents *power = nullptr;
    };

    explicit BehaviorSettingsSection(const Services &services, QWidget *parent = nullptr);

    /// The row's widget (present or not).
    QWidget *row(Row row) const { return m_rows.value(row); }
    /// Whether the row stands now.
    bool isShown(Row row) const;
    /// The switch of a toggle row, or null.
    QCheckBox *toggle(Row row) const { return m_toggles.value(row); }
    /// The button of a warning row, or null.
    QPushButton *warningButton(Row row) const { return m_warningButtons.value(row); }
    /// The message of a warning row, or null.
    QLabel *warningText(Row row) const { return m_warningTexts.value(row); }
    QComboBox *percentPicker() const { return m_percent; }
    const BehaviorSettingsRules::StartupBlockStatus &startupBlockStatus() const { return m_status; }
    ActivityIndicator *statusSpinner() const { return m_statusSpinner; }

private:
    QCheckBox *addToggle(Row row, const QString &title, const char *symbol, const QString &help = {});
    QCheckBox *addDefaultsToggle(Row row, const QString &title, const char *symbol, const QString &key,
                                 bool fallback, const QString &help);
    void addWarningRow(Row row, const QString &text, const QString &button, std::function<void()> action);
    void openNotificationSettings();
    void addStatusLine();
    void addPercentPicker();
    BehaviorSettingsRules::State state() const;
    void update();

    Services m_services;
    QMap<Row, QWidget *> m_rows;
    QMap<Row, QCheckBox *> m_toggles;
    QHash<QCheckBox *, std::function<bool()>> m_readers;
    QMap<Row, QPushButton *> m_warningButtons;
    QMap<Row, QLabel *> m_warningTexts;
    QComboBox *m_percent = nullptr;
    ActivityIndicator *m_statusSpinner = nullptr;
    QLabel *m_statusIcon = nullptr;
    QLabel *m_statusText = nullptr;
    BehaviorSettingsRules::StartupBlockStatus m_status;
};

} // namespace larkspire
