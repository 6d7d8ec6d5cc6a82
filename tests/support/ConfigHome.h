/*
 * Swaps XDG_CONFIG_HOME for a temporary folder on construction; the destructor puts the old value
 * back first, and only then do the members go and the folder with them.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace larkspire::test {

/// Points the settings file at a temporary folder for one test.
class ConfigHome {
public:
    ConfigHome() : m_saved(qgetenv("XDG_CONFIG_HOME")) { qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8()); }
    ~ConfigHome()
    {
        // Null means the variable was unset, which differs from set but empty.
        if (m_saved.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_saved);
    }
    ConfigHome(const ConfigHome &) = delete;
    ConfigHome &operator=(const ConfigHome &) = delete;
    QString defaultsFile() const { return m_dir.filePath("com.tarnwick.larkspire.plist"); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

} // namespace larkspire::test
