#pragma once

#include "Views/Settings/SettingsSection.h"

class QCheckBox;

namespace larkspire {

class UserDefaults;

/// The four display switches; each writes its user default at once.
class DisplaySettingsSection : public SettingsSection {
    Q_OBJECT
public:
    explicit DisplaySettingsSection(UserDefaults &defaults, QWidget *parent = nullptr);

    /// The toggle bound to `key`, or null.
    QCheckBox *toggle(const QString &key) const;

private:
    void reload();

    UserDefaults &m_defaults;
    QList<QCheckBox *> m_toggles;
};

} // namespace larkspire
