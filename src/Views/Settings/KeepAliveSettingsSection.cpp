/*
 * Ties the keep-alive controls to a KeepAliveManager in both directions. A control the user
 * changes calls a setter on the manager, and the manager's change signals run update(), which
 * reads its values back into the controls. The manager holds the settings; the section keeps no
 * copy besides what the controls show. Reading back must not fire the setters again, so the
 * toggles are changed with their signals blocked.
 */
#include "Views/Settings/FormToggle.h"
#include "Views/Settings/KeepAliveSettingsSection.h"

#include "Managers/KeepAliveManager.h"
#include "Utilities/SymbolicText.h"
#include "Views/Components/SymbolIcon.h"
#include "Views/Components/SystemColors.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace larkspire {
namespace {

QCheckBox *makeToggle(const QString &title, const char *symbol, QWidget *parent)
{
    return new FormToggle(title, QString::fromLatin1(symbol), parent);
}

} // namespace

// Cuts fractions off instead of rounding: 30 gives "30 seconds", 60 gives "1 minute" and 90 also
// gives "1 minute". The non-breaking space keeps number and unit on one line.
QString KeepAliveSettingsSection::retryIntervalLabel(double seconds)
{
    if (seconds < 60)
        return SymbolicText::localizedCount("KeepAliveSettingsSection", QT_TRANSLATE_N_NOOP("KeepAliveSettingsSection", "retry.seconds"), "%n\u00a0second", "%n\u00a0seconds",
                                            int(std::trunc(seconds)));
    return SymbolicText::localizedCount("KeepAliveSettingsSection", QT_TRANSLATE_N_NOOP("KeepAliveSettingsSection", "retry.minutes"), "%n\u00a0minute", "%n\u00a0minutes",
                                        int(std::trunc(seconds / 60)));
}

KeepAliveSettingsSection::KeepAliveSettingsSection(KeepAliveManager &keepAliveManager, QWidget *parent)
    : SettingsSection(tr("Keep Alive"), QStringLiteral("bolt.horizontal.circle"), parent), m_manager(keepAliveManager)
{
    setObjectName(QStringLiteral("KeepAliveSettingsSection"));
    m_enabled = makeToggle(tr("Keep Mounts Alive"), "arrow.triangle.2.circlepath", this);
    connect(m_enabled, &QCheckBox::toggled, &m_manager, &KeepAliveManager::setEnabled);
    rows()->addWidget(m_enabled);

    // Holds every row that makes sense just while keep-alive is on, so update() can hide them all
    // with one call.
    m_dependent = new QWidget(this);
    auto *dependent = new QVBoxLayout(m_dependent);
    dependent->setContentsMargins(0, 0, 0, 0);
    dependent->setSpacing(6);
    auto *picker = new QWidget(m_dependent);
    auto *pickerLayout = new QHBoxLayout(picker);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->addWidget(symbolLabel(tr("Retry Interval"), QStringLiteral("clock.arrow.circlepath"), picker), 1);
    m_interval = new QComboBox(picker);
    // Each item carries its interval in seconds beside the label: 300 reads "5 minutes", while the
    // handler below and update() work with the 300.
    for (double interval : retryIntervals())
        m_interval->addItem(retryIntervalLabel(interval), interval);
    // `activated` fires when the user picks an item, not on setCurrentIndex(), so update() can
    // move the selection without a signal blocker.
    connect(m_interval, &QComboBox::activated, this,
            [this](int index) { m_manager.setRetryInterval(m_interval->itemData(index).toDouble()); });
    pickerLayout->addWidget(m_interval);
    dependent->addWidget(picker);
    m_networkChange = makeToggle(tr("Remount on Network Change"), "wifi", m_dependent);
    connect(m_networkChange, &QCheckBox::toggled, &m_manager, &KeepAliveManager::setRemountOnNetworkChange);
    dependent->addWidget(m_networkChange);
    m_wake = makeToggle(tr("Reconnect After Sleep"), "sun.max", m_dependent);
    connect(m_wake, &QCheckBox::toggled, &m_manager, &KeepAliveManager::setRemountOnWake);
    dependent->addWidget(m_wake);
    rows()->addWidget(m_dependent);

    //: Keep Alive settings explanation: automatically remounts network shares marked Keep Mounted and volumes
    //: marked Keep Mounted when they drop, after network changes, on wake, and at login.
    m_footer = new QLabel(SymbolicText::localized("KeepAliveSettingsSection", "Keep Alive Footer",
                                                  "Remounts the network shares and volumes marked Keep Mounted when "
                                                  "they drop, after network changes, on wake and at login."),
                          this);
    // The sentence is longer than a row, and without wrapping it would force the section to its
    // full width.
    m_footer->setWordWrap(true);
    QFont caption = m_footer->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_footer->setFont(caption);
    QPalette palette = m_footer->palette();
    palette.setColor(QPalette::WindowText, SystemColors::secondary(this));
    m_footer->setPalette(palette);
    layout()->addWidget(m_footer);

    // All four signals share one slot that re-reads everything, so it doesn't matter which setting
    // changed or who changed it.
    connect(&m_manager, &KeepAliveManager::isEnabledChanged, this, &KeepAliveSettingsSection::update);
    connect(&m_manager, &KeepAliveManager::retryIntervalChanged, this, &KeepAliveSettingsSection::update);
    connect(&m_manager, &KeepAliveManager::remountOnNetworkChangeChanged, this, &KeepAliveSettingsSection::update);
    connect(&m_manager, &KeepAliveManager::remountOnWakeChanged, this, &KeepAliveSettingsSection::update);
    // The signals report later changes; this first call fills in the current values.
    update();
}

// Within this class the name hides QWidget::update(), so an unqualified call syncs the controls
// instead of scheduling a repaint.
void KeepAliveSettingsSection::update()
{
    const auto show = [](QCheckBox *box, bool on) {
        if (box->isChecked() != on) {
            // Without the blocker, setChecked() would emit `toggled` and send the value straight
            // back to the manager.
            QSignalBlocker blocker(box);
            box->setChecked(on);
        }
    };
    show(m_enabled, m_manager.isEnabled());
    show(m_networkChange, m_manager.remountOnNetworkChange());
    show(m_wake, m_manager.remountOnWake());
    // An interval that isn't among the items makes findData() return -1, which leaves the box with
    // nothing selected; the manager's value stays as it is.
    m_interval->setCurrentIndex(m_interval->findData(m_manager.retryInterval()));
    m_dependent->setHidden(!m_manager.isEnabled());
}

} // namespace larkspire
