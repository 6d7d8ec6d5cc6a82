#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <utility>

namespace larkspire::test {

/// A home of the test program's own for as long as it runs: HOME and the XDG
/// config, data, cache and state folders point into a temporary folder, so
/// that nothing a test does (Qt's file dialog state, a font cache, a share's
/// default mount folder, a bus started for a display) lands in the home of
/// whoever runs the tests. Made before the application object, which reads
/// them once.
class ThrowAwayHome {
public:
    ThrowAwayHome()
    {
        if (!m_dir.isValid())
            qFatal("No temporary folder for the tests' home: %s", qPrintable(m_dir.errorString()));
        const QDir home(m_dir.path());
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        for (const auto &[variable, folder] : {std::pair{"XDG_CONFIG_HOME", ".config"}, {"XDG_DATA_HOME", ".local/share"},
                                               {"XDG_CACHE_HOME", ".cache"}, {"XDG_STATE_HOME", ".local/state"}}) {
            home.mkpath(QLatin1String(folder));
            qputenv(variable, QFile::encodeName(home.filePath(QLatin1String(folder))));
        }
    }
    ThrowAwayHome(const ThrowAwayHome &) = delete;
    ThrowAwayHome &operator=(const ThrowAwayHome &) = delete;

private:
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/larkspire-test-home-XXXXXX")};
};

} // namespace larkspire::test
