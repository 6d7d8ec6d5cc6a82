/*
 * Builds a one-row settings section whose button copies a diagnostics report, with a spinner, icon
 * and text that follow the progress. A click runs copyDiagnostics, which takes a snapshot with
 * currentState, reduces it through LogsSettingsRules::reportInputs and hands the result to
 * DiagnosticsReport with a callback. The start and the outcome both go through setState, which
 * changes m_state and the widgets together so that they cannot disagree.
 */
#include "Views/Settings/LogsSettingsSection.h"

#include "Managers/DriveManager.h"
#include "Managers/KeepAliveManager.h"
#include "Managers/LowSpaceRules.h"
#include "Managers/NetworkMountManager.h"
#include "Managers/PersistenceManager.h"
#include "Views/Components/ActivityIndicator.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace larkspire {

// The services struct is copied, but the pointers in it are not owned: the objects behind them
// must stay alive for as long as the button can be pressed.
LogsSettingsSection::LogsSettingsSection(const Services &services, QWidget *parent)
    : SettingsSection(tr("Logs"), QStringLiteral("doc.text.magnifyingglass"), parent), m_services(services)
{
    setObjectName(QStringLiteral("LogsSettingsSection"));
    auto *row = new QWidget(this);
    // This text promises what the report leaves out, so a change to the report's content has to be
    // checked against it.
    row->setToolTip(tr("Copies Larkspire's version, macOS version, your on/off settings and the last hour of its "
                       "log. Paste it into a bug report. It has no passwords, paths or disk and share names."));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(symbolLabel(tr("Diagnostics"), QStringLiteral("stethoscope"), row), 1);
    auto *content = new QHBoxLayout;
    content->setSpacing(8);
    m_spinner = new ActivityIndicator(ActivityIndicator::mini, row);
    content->addWidget(m_spinner, 0, Qt::AlignVCenter);
    m_icon = new QLabel(row);
    m_icon->setAccessibleName(QString());
    content->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_text = new QLabel(row);
    QFont caption = m_text->font();
    // Scaled from the label's own font rather than fixed, so it follows the system size: 13 points
    // become 11.05. The button takes the same font.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_text->setFont(caption);
    content->addWidget(m_text, 0, Qt::AlignVCenter);
    m_button = new QPushButton(tr("Copy Diagnostics"), row);
    m_button->setAttribute(Qt::WA_MacSmallSize);
    m_button->setFont(caption);
    connect(m_button, &QPushButton::clicked, this, &LogsSettingsSection::copyDiagnostics);
    content->addWidget(m_button, 0, Qt::AlignVCenter);
    layout->addLayout(content);
    rows()->addWidget(row);
    // Comes last because setState dereferences the spinner, button, icon and text created above.
    setState(DiagnosticsCopyState::idle);
}

QString LogsSettingsSection::statusText() const
{
    return m_text->text();
}

// Only the share manager may be null. The drives, persistence, keep-alive and defaults pointers
// are dereferenced without a check and must be set.
LogsSettingsRules::State LogsSettingsSection::currentState() const
{
    LogsSettingsRules::State state;
    state.disks = m_services.drives->physicalDisks();
    state.lowSpaceThreshold = LowSpaceRules::threshold(*m_services.defaults);
    state.lowSpaceMutedVolumeCount = int(m_services.persistence->lowSpaceMutedVolumeIDs().size());
    state.keepAliveInterval = m_services.keepAlive->retryInterval();
    state.shares = m_services.persistence->networkShares();
    // Without a share manager the mounted, usage and read-only collections stay empty, while the
    // saved shares read above are still reported.
    if (NetworkMountManager *shares = m_services.shares) {
        state.mountedShareIDs = shares->mountedShareIDs();
        state.usageByShareID = shares->usageByShareID();
        state.readOnlyShareIDs = shares->readOnlyShareIDs();
    }
    state.passwordRejectedShareIDs = m_services.keepAlive->passwordRejectedShareIDs();
    state.staleMountsDetected = m_services.keepAlive->staleMountsDetected();
    state.homeDirectory = m_services.homeDirectory;
    return state;
}

void LogsSettingsSection::copyDiagnostics()
{
    // The button is disabled during a copy, but this method is public: the check also keeps a
    // direct call from starting a second copy over the first.
    if (m_state == DiagnosticsCopyState::collecting)
        return;
    // Set before the copy starts. Set afterwards, it could overwrite an outcome already reported
    // by the callback and leave the button disabled.
    setState(DiagnosticsCopyState::collecting);
    // Everything is read from the services here, so what changes while the copy runs does not
    // reach this report.
    const DiagnosticsReport::Inputs inputs = LogsSettingsRules::reportInputs(currentState());
    // The copy may end after the window closed: the clipboard is still written,
    // and the outcome is shown only while this section exists.
    QPointer<LogsSettingsSection> self(this);
    DiagnosticsReport::copyToPasteboard(inputs, m_services.pasteboard, [self](bool copied) {
        if (self)
            self->setState(copied ? DiagnosticsCopyState::copied : DiagnosticsCopyState::failed);
    });
}

void LogsSettingsSection::setState(DiagnosticsCopyState state)
{
    m_state = state;
    m_spinner->setVisible(state == DiagnosticsCopyState::collecting);
    m_button->setEnabled(state != DiagnosticsCopyState::collecting);
    switch (state) {
    case DiagnosticsCopyState::idle:
        m_symbolName.clear();
        m_text->clear();
        break;
    case DiagnosticsCopyState::collecting:
        m_symbolName.clear();
        m_text->setText(tr("Collecting…"));
        break;
    case DiagnosticsCopyState::copied:
        m_symbolName = QStringLiteral("checkmark.circle.fill");
        m_text->setText(tr("Copied"));
        break;
    case DiagnosticsCopyState::failed:
        m_symbolName = QStringLiteral("exclamationmark.triangle.fill");
        // The report was built: only the clipboard refused it.
        //: Copy Diagnostics status: the clipboard did not take the report
        m_text->setText(tr("Could not copy to the clipboard"));
        break;
    }
    // The symbol name decides whether the icon shows: idle and collecting clear it, so the label
    // is hidden and its old pixmap left alone. Of the two states that set a name, copied is drawn
    // green and failed orange.
    m_icon->setVisible(!m_symbolName.isEmpty());
    if (!m_symbolName.isEmpty())
        m_icon->setPixmap(SymbolIcon::symbol(m_symbolName, 12,
                                             state == DiagnosticsCopyState::copied ? SystemColors::green()
                                                                                    : SystemColors::orange(),
                                             devicePixelRatioF()));
    m_text->setVisible(state != DiagnosticsCopyState::idle);
}

} // namespace larkspire
