#pragma once

#include <QString>
#include <QUrl>
#include <QtGlobal>

namespace larkspire {

/// What the program asks of the user's desktop: opening links, starting the
/// terminal, and finding the icons of applications. Main thread.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    /// Opens `url` with the desktop's handler for its scheme; false when no
    /// handler took it.
    virtual bool openURL(const QUrl &url) = 0;

    /// The desktop's terminal emulator (an executable path); empty when there is none.
    virtual QString terminalEmulator() const = 0;
    /// Starts `terminal` with `folder` as its working directory and no
    /// arguments; false with the reason in `error` when it could not start.
    virtual bool startTerminal(const QString &terminal, const QString &folder, QString *error) = 0;

    /// The icon of the installed application called `name` (as its desktop
    /// entry names it, or by its file name), as an icon-theme name or an
    /// absolute image path; empty when none is found.
    virtual QString applicationIcon(const QString &name) const = 0;
    /// The icon of the running application with process id `pid`, when that
    /// process runs the executable `executableName`; empty otherwise.
    virtual QString runningApplicationIcon(qint64 pid, const QString &executableName) const = 0;

    /// Opens the desktop's notification settings; false with the reason in
    /// `error` where this desktop has no page known here.
    virtual bool openNotificationSettings(QString *error)
    {
        if (error)
            *error = QStringLiteral("No notification settings are known for this desktop");
        return false;
    }
};

} // namespace larkspire
