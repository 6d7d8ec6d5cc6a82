#pragma once

#include "Views/Settings/SettingsSection.h"

#include <QUrl>

class QCheckBox;
class QLabel;
class QPushButton;

namespace larkspire {

class DesktopServices;
class UpdaterController;
struct SystemInfo;

/// Links to the home page, support and donations, the update switch and
/// check, and the version caption under the section.
class AboutSettingsSection : public QWidget {
    Q_OBJECT
public:
    /// The fixed addresses of the three links.
    struct Links {
        static QUrl homepage() { return QUrl(QStringLiteral("https://larkspire.app")); }
        static QUrl supportEmail() { return QUrl(QStringLiteral("mailto:support@larkspire.app")); }
        static QUrl donation() { return QUrl(QStringLiteral("https://larkspire.app/donate")); }
    };

    struct Services {
        UpdaterController *updater = nullptr;
        /// Opens the links; null: links open nothing.
        DesktopServices *desktop = nullptr;
    };

    /// `info`: the bundle values the version caption shows.
    AboutSettingsSection(const Services &services, const SystemInfo &info, QWidget *parent = nullptr);

    /// "Version 2.1 (57)"; an empty value shows "N/A".
    static QString appVersion(const SystemInfo &info);

    SettingsSection *section() const { return m_section; }
    QPushButton *homepageLink() const { return m_homepage; }
    QPushButton *supportLink() const { return m_support; }
    QPushButton *donationLink() const { return m_donation; }
    QCheckBox *automaticChecksToggle() const { return m_automatic; }
    QPushButton *checkForUpdatesButton() const { return m_check; }
    /// Says that this build has no update feed; shown only then.
    QLabel *noUpdateFeedText() const { return m_noFeed; }
    QLabel *versionLabel() const { return m_version; }
    /// Says which address nothing opened; hidden until a link fails.
    QLabel *linkFailureText() const { return m_linkFailure; }

private:
    QPushButton *addLink(const QString &title, const char *symbol, const QColor &colour, const QUrl &url);
    void update();

    Services m_services;
    SettingsSection *m_section = nullptr;
    QPushButton *m_homepage = nullptr;
    QPushButton *m_support = nullptr;
    QPushButton *m_donation = nullptr;
    QCheckBox *m_automatic = nullptr;
    QPushButton *m_check = nullptr;
    QLabel *m_noFeed = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_linkFailure = nullptr;
};

} // namespace larkspire
