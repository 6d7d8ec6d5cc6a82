/*
 * Shows whether Full Disk Access is granted and offers a button when it is not. The constructor
 * builds the widgets once, subscribes to the status object's change signal and then calls
 * update(), which derives icon, text and button visibility from that status. A click on the button
 * runs the opener and puts its answer, if any, in a line below the row. The status is held by
 * reference, so it has to stay alive for as long as update() can run.
 */
#include "Views/Settings/PermissionsSettingsSection.h"

#include "Utilities/FullDiskAccessChecker.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"
#include "Views/Settings/FullDiskAccessStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace larkspire {

PermissionsSettingsSection::PermissionsSettingsSection(FullDiskAccessStatus &status, OpenSettings openSettings,
                                                       QWidget *parent)
    : SettingsSection(tr("Permissions"), QStringLiteral("hand.raised"), parent), m_status(status)
{
    setObjectName(QStringLiteral("PermissionsSettingsSection"));
    auto *row = new QWidget(this);
    row->setToolTip(tr("Full Disk Access lets Larkspire see every disk type and read storage details. On this "
                       "computer, Larkspire has it when your user may read the folder %1: allow that in your file "
                       "manager or with chmod u+rx.")
                        .arg(FullDiskAccessChecker::protectedFolder()));
    // The status stands at the right edge of the label's line and the button
    // under it, right-aligned: side by side they do not fit in longer languages.
    auto *lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the label the spare width, which pushes the icon and the status text
    // to the right edge.
    layout->addWidget(symbolLabel(tr("Full Disk Access"), QStringLiteral("lock.shield"), row), 1);
    auto *content = new QHBoxLayout;
    content->setSpacing(8);
    m_icon = new QLabel(row);
    m_icon->setAccessibleName(QString());
    content->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_text = new QLabel(row);
    content->addWidget(m_text, 0, Qt::AlignVCenter);
    layout->addLayout(content);
    lines->addLayout(layout);
    m_button = new QPushButton(tr("Open Folder"), row);
    m_button->setAttribute(Qt::WA_MacSmallSize);
    // Has to come before the connect below: the lambda copies openSettings, so a default set later
    // would not reach it, and calling an empty std::function throws.
    if (!openSettings)
        openSettings = &FullDiskAccessChecker::openSystemSettings;
    lines->addWidget(m_button, 0, Qt::AlignRight);
    rows()->addWidget(row);
    // Where nothing opens, the section says what to do instead, in text the
    // user can copy (it may name a folder and a command).
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("openingFailure"));
    m_failure->setTextFormat(Qt::PlainText);
    m_failure->setWordWrap(true);
    m_failure->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_failure->hide();
    rows()->addWidget(m_failure);
    connect(m_button, &QPushButton::clicked, this, [this, openSettings] {
        const std::optional<QString> instead = openSettings();
        // An absent answer empties and hides the line, so a click that succeeds also removes the
        // text left by an earlier failed one.
        m_failure->setText(instead.value_or(QString()));
        m_failure->setVisible(instead.has_value());
    });

    connect(&m_status, &FullDiskAccessStatus::grantedChanged, this, &PermissionsSettingsSection::update);
    // The signal reports later changes only, so the current state is drawn here, once the widgets
    // that update() touches exist.
    update();
}

bool PermissionsSettingsSection::isShown(const FullDiskAccessStatus &status)
{
    // The status has three states: absent, true and false. Tested is whether an answer exists, not
    // what it is, so a known refusal shows the section too.
    return !FullDiskAccessStatus::isSandboxed() && status.granted().has_value();
}

void PermissionsSettingsSection::update()
{
    // An absent answer is drawn like a refusal, with the orange triangle and the button visible.
    const bool granted = m_status.granted().value_or(false);
    m_symbolName = granted ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("exclamationmark.triangle.fill");
    m_icon->setPixmap(SymbolIcon::symbol(m_symbolName, 16, granted ? SystemColors::green() : SystemColors::orange(),
                                         devicePixelRatioF()));
    m_text->setText(granted ? tr("Granted") : tr("Not Granted"));
    m_button->setVisible(!granted);
    if (granted)
        m_failure->hide();
}

} // namespace larkspire
