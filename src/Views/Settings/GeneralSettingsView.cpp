#include "Views/Settings/GeneralSettingsView.h"

#include "Views/Settings/DisplaySettingsSection.h"
#include "Views/Settings/FullDiskAccessStatus.h"
#include "Views/Settings/PermissionsSettingsSection.h"
#include "Views/Settings/ShortcutsLanguageSettingsSection.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QVBoxLayout>

namespace larkspire {

GeneralSettingsView::GeneralSettingsView(UserDefaults &defaults, FullDiskAccessStatus *status, QWidget *parent,
                                         HotkeyManager *hotkeys)
    : QWidget(parent), m_fullDiskAccess(status ? status : new FullDiskAccessStatus({}, this))
{
    setObjectName(QStringLiteral("GeneralSettingsView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);

    auto *form = new QWidget(scroll);
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(18);
    m_display = new DisplaySettingsSection(defaults, form);
    layout->addWidget(m_display);
    m_permissions = new PermissionsSettingsSection(*m_fullDiskAccess, {}, form);
    layout->addWidget(m_permissions);
    // Behaviour and Keep Alive go above this section, Logs and About below it,
    // once they exist.
    if (hotkeys) {
        m_shortcutsLanguage = new ShortcutsLanguageSettingsSection(defaults, *hotkeys, form);
        layout->addWidget(m_shortcutsLanguage);
    }
    layout->addStretch(1);
    scroll->setWidget(form);

    connect(m_fullDiskAccess, &FullDiskAccessStatus::grantedChanged, this,
            &GeneralSettingsView::updatePermissionsVisibility);
    updatePermissionsVisibility();

    // Access granted in System Settings shows as soon as the user comes back.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refreshStatus();
    });
}

void GeneralSettingsView::refreshStatus()
{
    m_fullDiskAccess->refresh();
}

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
