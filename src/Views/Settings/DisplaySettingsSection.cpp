/*
 * Builds a settings section of four switches from a small table and keeps each in step with its
 * key in the user defaults. A click writes the default; a change signal from the defaults makes
 * reload read the values back into the switches. The key doubles as the switch's object name, so
 * lookup and reload need no separate map.
 */
#include "Views/Settings/FormToggle.h"
#include "Views/Settings/DisplaySettingsSection.h"

#include "Platform/UserDefaults.h"
#include "Views/Components/SymbolIcon.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace larkspire {

DisplaySettingsSection::DisplaySettingsSection(UserDefaults &defaults, QWidget *parent)
    : SettingsSection(tr("Display"), QStringLiteral("macwindow"), parent), m_defaults(defaults)
{
    setObjectName(QStringLiteral("DisplaySettingsSection"));
    struct Toggle {
        QString title;
        const char *symbol;
        const char *key;
    };
    const Toggle toggles[] = {
        {tr("Show Count on the Tray Icon"), "number.square", "showCountInMenuBar"},
        {tr("Show Internal Disks"), "internaldrive", "showInternalDisks"},
        {tr("Show Only Volumes"), "externaldrive", "showOnlyVolumes"},
        {tr("Hide EFI Partitions"), "eye.slash", "hideEFIPartitions"},
    };
    for (const Toggle &t : toggles) {
        auto *box = new FormToggle(t.title, QString::fromLatin1(t.symbol), this);
        const QString key = QString::fromLatin1(t.key);
        box->setObjectName(key);
        // boolValue answers false for an absent key, so contains is asked too: a switch turned off
        // then still stores an explicit false.
        connect(box, &QCheckBox::toggled, this, [this, key](bool on) {
            if (m_defaults.boolValue(key, false) != on || !m_defaults.contains(key))
                m_defaults.setValue(key, on);
        });
        rows()->addWidget(box);
        m_toggles.append(box);
    }
    reload();
    // Another view bound to the same key shows the change at once, and so does this one.
    connect(&m_defaults, &UserDefaults::changed, this, [this](const QString &key) {
        if (toggle(key))
            reload();
    });
}

QCheckBox *DisplaySettingsSection::toggle(const QString &key) const
{
    for (QCheckBox *box : m_toggles) {
        if (box->objectName() == key)
            return box;
    }
    return nullptr;
}

void DisplaySettingsSection::reload()
{
    for (QCheckBox *box : m_toggles) {
        const bool on = m_defaults.boolValue(box->objectName(), false);
        if (box->isChecked() != on) {
            // Unblocked, toggled would fire here, and for a key that is absent it would store
            // false where there was no value.
            QSignalBlocker blocker(box);
            box->setChecked(on);
        }
    }
}

} // namespace larkspire
