#pragma once

#include "Views/Settings/SettingsSection.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace larkspire {

class KeepAliveManager;

/// Keep-alive on or off and, while on, its retry interval and what triggers a
/// reconnection. Every control is a property of the keep-alive service, which
/// saves the setting and reacts itself.
class KeepAliveSettingsSection : public SettingsSection {
    Q_OBJECT
public:
    explicit KeepAliveSettingsSection(KeepAliveManager &keepAliveManager, QWidget *parent = nullptr);

    /// The intervals offered, in seconds, in order.
    static QList<double> retryIntervals() { return {10, 30, 60, 120, 300}; }
    /// "30 seconds", "2 minutes": whole seconds below a minute, else whole minutes.
    static QString retryIntervalLabel(double seconds);

    QCheckBox *enabledToggle() const { return m_enabled; }
    QComboBox *intervalPicker() const { return m_interval; }
    QCheckBox *networkChangeToggle() const { return m_networkChange; }
    QCheckBox *wakeToggle() const { return m_wake; }
    QLabel *footer() const { return m_footer; }
    /// The rows shown only while keep-alive is on.
    QWidget *dependentRows() const { return m_dependent; }

private:
    void update();

    KeepAliveManager &m_manager;
    QCheckBox *m_enabled = nullptr;
    QWidget *m_dependent = nullptr;
    QComboBox *m_interval = nullptr;
    QCheckBox *m_networkChange = nullptr;
    QCheckBox *m_wake = nullptr;
    QLabel *m_footer = nullptr;
};

} // namespace larkspire
