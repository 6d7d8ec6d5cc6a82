/*
 * Builds the About part of the settings: link buttons, update controls and a version caption. The
 * constructor lays out the whole column once and then calls update(), which copies the updater's
 * state into the switch and the check button. From then on a click on those two goes straight to
 * the updater, and the updater's change signals come back to update(). Link clicks go to the
 * desktop service instead, and a failed one ends as copyable text in a label the links share.
 */
#include "Views/Settings/FormToggle.h"
#include "Views/Settings/AboutSettingsSection.h"

#include "Managers/UpdaterController.h"
#include "Platform/DesktopServices.h"
#include "Platform/SystemInfo.h"
#include "Views/Components/LinkButton.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace larkspire {

// Each value is replaced on its own, so an empty version with build 57 gives "Version N/A (57)".
// Both go into one arg() call, which fills the placeholders in a single pass; a percent sign in
// the version is therefore not taken for a placeholder.
QString AboutSettingsSection::appVersion(const SystemInfo &info)
{
    const QString unknown = QStringLiteral("N/A");
    const QString version = info.shortVersion.isEmpty() ? unknown : info.shortVersion;
    const QString build = info.buildVersion.isEmpty() ? unknown : info.buildVersion;
    //: App version and build number
    return tr("Version %1 (%2)").arg(version, build);
}

// services.updater must not be null, since it is used here and in update() without a check;
// services.desktop may be null. The rows appear in the order in which they are added.
AboutSettingsSection::AboutSettingsSection(const Services &services, const SystemInfo &info, QWidget *parent)
    : QWidget(parent), m_services(services)
{
    setObjectName(QStringLiteral("AboutSettingsSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_section = new SettingsSection(tr("About & Updates"), QStringLiteral("info.circle"), this);
    column->addWidget(m_section);

    const QColor ink = palette().color(QPalette::WindowText);
    m_homepage = addLink(tr("Homepage"), "house.fill", ink, Links::homepage());
    m_support = addLink(tr("Support Email"), "envelope.fill", ink, Links::supportEmail());
    m_donation = addLink(tr("Donate"), "heart.fill", SystemColors::red(), Links::donation());
    // Where nothing opens a link, the address in text the user can copy.
    m_linkFailure = new QLabel(m_section);
    m_linkFailure->setObjectName(QStringLiteral("linkFailure"));
    m_linkFailure->setTextFormat(Qt::PlainText);
    m_linkFailure->setWordWrap(true);
    m_linkFailure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_linkFailure->hide();
    m_section->rows()->addWidget(m_linkFailure);

    m_automatic = new FormToggle(tr("Automatically check for updates"), QStringLiteral("clock.arrow.circlepath"),
                                 m_section);
    // Connected before the first update(), so update() has to block signals when it sets the
    // switch, or loading the state would write it back.
    connect(m_automatic, &QCheckBox::toggled, m_services.updater, &UpdaterController::setAutomaticallyChecksForUpdates);
    m_section->rows()->addWidget(m_automatic);

    m_check = new QPushButton(SymbolIcon::symbolIcon(QStringLiteral("arrow.down.circle.fill"), ink),
                              tr("Check for Updates…"), m_section);
    m_check->setProperty("symbolName", QStringLiteral("arrow.down.circle.fill"));
    connect(m_check, &QPushButton::clicked, m_services.updater, &UpdaterController::checkForUpdates);
    m_section->rows()->addWidget(m_check, 0, Qt::AlignLeft);

    // A build without an update feed never checks: no switch or button that
    // would do nothing, and a line that says why.
    //: About settings: this build was made without an update feed (the address it would read updates from)
    m_noFeed = new QLabel(tr("This build has no update feed, so Larkspire does not check for updates. Updates come "
                             "from where you installed it, such as your package manager or its source code."),
                          m_section);
    m_noFeed->setObjectName(QStringLiteral("noUpdateFeed"));
    m_noFeed->setTextFormat(Qt::PlainText);
    m_noFeed->setWordWrap(true);
    m_section->rows()->addWidget(m_noFeed);
    // Read once here; update() does not look at it again, so whether the controls or the
    // explanation show is settled at construction.
    const bool hasFeed = m_services.updater->hasUpdateFeed();
    m_automatic->setVisible(hasFeed);
    m_check->setVisible(hasFeed);
    m_noFeed->setVisible(!hasFeed);

    m_version = new QLabel(appVersion(info), this);
    m_version->setAlignment(Qt::AlignCenter);
    QFont caption = m_version->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_version->setFont(caption);
    QPalette palette = m_version->palette();
    palette.setColor(QPalette::WindowText, SystemColors::secondary(this));
    m_version->setPalette(palette);
    m_version->setContentsMargins(0, 4, 0, 4);
    column->addWidget(m_version);

    // This update() hides the QWidget overloads of the same name: it refreshes the switch and the
    // check button and does not request a repaint.
    connect(m_services.updater, &UpdaterController::canCheckForUpdatesChanged, this, &AboutSettingsSection::update);
    connect(m_services.updater, &UpdaterController::automaticallyChecksForUpdatesChanged, this,
            &AboutSettingsSection::update);
    update();
}

// The click handler keeps its own copy of the URL and has this as context object, so the
// connection ends with the section. m_linkFailure is read at click time, which lets the links be
// built before that label.
QPushButton *AboutSettingsSection::addLink(const QString &title, const char *symbol, const QColor &colour,
                                           const QUrl &url)
{
    const QString name = QString::fromLatin1(symbol);
    auto *link = new LinkButton(SymbolIcon::symbolIcon(name, colour), title, m_section);
    link->setProperty("symbolName", name);
    link->setToolTip(url.toString());
    QPalette palette = link->palette();
    palette.setColor(QPalette::ButtonText, SystemColors::blue());
    link->setPalette(palette);
    connect(link, &QPushButton::clicked, this, [this, url] {
        // A null desktop service and a failed open take the same path to the text below. A success
        // hides the text even if it was another link that had failed.
        if (m_services.desktop && m_services.desktop->openURL(url)) {
            m_linkFailure->hide();
            return;
        }
        // An e-mail address is shown as the address alone, and is written to, not opened.
        if (url.scheme() == QLatin1String("mailto"))
            //: Shown when no mail program opens the support link; %1 is the e-mail address
            m_linkFailure->setText(tr("No mail program on this computer writes to %1. Copy the address into the "
                                      "e-mail service you use.")
                                       .arg(url.path()));
        else
            //: Shown when no browser opens an About link; %1 is the web address
            m_linkFailure->setText(tr("Nothing on this computer opens %1. Copy the address and open it yourself.")
                                       .arg(url.toString()));
        m_linkFailure->show();
    });
    m_section->rows()->addWidget(link, 0, Qt::AlignLeft);
    return link;
}

void AboutSettingsSection::update()
{
    const bool automatic = m_services.updater->automaticallyChecksForUpdates();
    if (m_automatic->isChecked() != automatic) {
        // Without the blocker, toggled would call the updater's setter with the value just read
        // from it.
        QSignalBlocker blocker(m_automatic);
        m_automatic->setChecked(automatic);
    }
    m_check->setEnabled(m_services.updater->canCheckForUpdates());
}

} // namespace larkspire
