/*
 * Builds a scrolling form of settings sections once, in the constructor, then keeps its status
 * current. Which sections exist depends on the service pointers passed in, and the accessor of one
 * left out returns null. Showing the view or activating the application calls refreshStatus(); the
 * access probe answers later through grantedChanged, which shows or hides the permissions section.
 */
#include "Views/Settings/GeneralSettingsView.h"

#include "Managers/LaunchAtLoginManager.h"
#include "Views/Settings/AboutSettingsSection.h"
#include "Views/Settings/BehaviorSettingsSection.h"
#include "Views/Settings/DisplaySettingsSection.h"
#include "Views/Settings/FullDiskAccessStatus.h"
#include "Views/Settings/KeepAliveSettingsSection.h"
#include "Views/Settings/LogsSettingsSection.h"
#include "Views/Settings/PermissionsSettingsSection.h"
#include "Views/Settings/ShortcutsLanguageSettingsSection.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace larkspire {
namespace {

// Leaves the other services null, so the delegated constructor builds the display and permissions
// sections, plus shortcuts when `hotkeys` is set. The address of `defaults` is kept, so it must
// outlive the view.
GeneralSettingsView::Services onlyDefaults(UserDefaults &defaults, HotkeyManager *hotkeys)
{
    GeneralSettingsView::Services services;
    services.defaults = &defaults;
    services.hotkeys = hotkeys;
    return services;
}

} // namespace

GeneralSettingsView::GeneralSettingsView(UserDefaults &defaults, FullDiskAccessStatus *status, QWidget *parent,
                                         HotkeyManager *hotkeys)
    : GeneralSettingsView(onlyDefaults(defaults, hotkeys), status, parent)
{
}

// `services.defaults` must not be null, since the display section dereferences it unconditionally.
// A status made here is a child of the view and dies with it; one passed in keeps its owner.
GeneralSettingsView::GeneralSettingsView(const Services &services, FullDiskAccessStatus *status, QWidget *parent)
    : QWidget(parent), m_services(services), m_fullDiskAccess(status ? status : new FullDiskAccessStatus({}, this))
{
    setObjectName(QStringLiteral("GeneralSettingsView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto *form = new QWidget(scroll);
    m_form = new QVBoxLayout(form);
    m_form->setContentsMargins(20, 16, 20, 16);
    m_form->setSpacing(18);
    m_display = new DisplaySettingsSection(*m_services.defaults, form);
    m_form->addWidget(m_display);
    m_permissions = new PermissionsSettingsSection(*m_fullDiskAccess, {}, form);
    m_form->addWidget(m_permissions);
    // These four are required together. The defaults, alerts and power pointers are handed on
    // unchecked by this condition, so a missing alerts object doesn't drop the section.
    if (m_services.launchManager && m_services.diskMounter && m_services.persistence && m_services.notifications) {
        m_behavior = new BehaviorSettingsSection({m_services.launchManager, m_services.diskMounter,
                                                  m_services.persistence, m_services.notifications,
                                                  m_services.defaults, m_services.alerts, m_services.power},
                                                 form);
        m_form->addWidget(m_behavior);
    }
    if (m_services.keepAlive) {
        m_keepAlive = new KeepAliveSettingsSection(*m_services.keepAlive, form);
        m_form->addWidget(m_keepAlive);
    }
    if (m_services.hotkeys) {
        m_shortcutsLanguage = new ShortcutsLanguageSettingsSection(*m_services.defaults, *m_services.hotkeys, form);
        m_form->addWidget(m_shortcutsLanguage);
    }
    // Needs more than the keep-alive section does: with `keepAlive` set but `drives` null, that
    // section appears and this one doesn't.
    if (m_services.drives && m_services.persistence && m_services.keepAlive) {
        m_logs = new LogsSettingsSection({m_services.drives, m_services.persistence, m_services.keepAlive,
                                          m_services.shares, m_services.defaults, m_services.pasteboard,
                                          m_services.homeDirectory},
                                         form);
        m_form->addWidget(m_logs);
    }
    if (m_services.updater) {
        m_about = new AboutSettingsSection({m_services.updater, m_services.desktop}, m_services.info, form);
        m_form->addWidget(m_about);
    }
    // Takes up the spare height, so the sections stay packed at the top of a tall window.
    m_form->addStretch(1);
    // Comes after the form has its layout, as QScrollArea requires; the scroll area owns the form
    // from here on.
    scroll->setWidget(form);

    connect(m_fullDiskAccess, &FullDiskAccessStatus::grantedChanged, this,
            &GeneralSettingsView::updatePermissionsVisibility);
    // No probe has been started by this view yet, so this sets the visibility from what the status
    // holds now.
    updatePermissionsVisibility();

    // Access granted in System Settings shows as soon as the user comes back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refreshStatus();
    });
}

QList<QWidget *> GeneralSettingsView::sections() const
{
    QList<QWidget *> result;
    // The closing stretch is an item too but has no widget, so it is skipped. A hidden permissions
    // section is still listed.
    for (int i = 0; i < m_form->count(); ++i) {
        if (QWidget *widget = m_form->itemAt(i)->widget())
            result.append(widget);
    }
    return result;
}

// The access part merely starts a probe, so `granted` may still be the old value when this
// returns.
void GeneralSettingsView::refreshStatus()
{
    if (m_services.launchManager)
        m_services.launchManager->refreshStatus();
    m_fullDiskAccess->refresh();
}

// Switching to this tab doesn't change the application's state, so being shown needs a refresh of
// its own.
void GeneralSettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshStatus();
}

void GeneralSettingsView::updatePermissionsVisibility()
{
    m_permissions->setVisible(PermissionsSettingsSection::isShown(*m_fullDiskAccess));
}

} // namespace larkspire
