#pragma once

#include "App/LaunchOptions.h"

#include <QString>
#include <memory>

namespace larkspire {

class LarkspireApp;
class LinuxPlatform;

/// Puts the application together once at start-up: picks (and on first start
/// seeds) the simulated Mac, builds and installs the platform set, then creates
/// the user interface. Everything it built lives as long as it does.
class CompositionRoot {
public:
    /// `simmacBuiltPath`: where the build put the `simmac` tool.
    CompositionRoot(LaunchOptions options, QString simmacBuiltPath);
    ~CompositionRoot();
    CompositionRoot(const CompositionRoot &) = delete;
    CompositionRoot &operator=(const CompositionRoot &) = delete;

    /// False, with the reason in `error`, when the application cannot start.
    bool start(QString *error);

    /// The simulated Mac folder in use (valid after `start`).
    const QString &simulatedRoot() const { return m_simulatedRoot; }
    LarkspireApp *app() const { return m_app.get(); }

private:
    LaunchOptions m_options;
    QString m_simmacBuiltPath;
    QString m_simulatedRoot;
    std::unique_ptr<LinuxPlatform> m_platform;
    std::unique_ptr<LarkspireApp> m_app;
};

} // namespace larkspire
