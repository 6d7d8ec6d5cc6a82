#pragma once

#include "Platform/DesktopServices.h"

#include <QStringList>
#include <functional>

namespace larkspire {

/// The desktop services of a Linux desktop: links through the desktop's URL
/// handlers, the terminal the user or the desktop prefers, and icons from the
/// applications' desktop entries.
class LinuxDesktopServices : public DesktopServices {
public:
    struct Options {
        /// Folders searched for programs; empty: PATH.
        QStringList programFolders;
        /// "applications" folders with desktop entries; empty: the XDG ones.
        QStringList applicationFolders;
        /// Where running processes are listed ("/proc").
        QString processFolder = QStringLiteral("/proc");
        /// Reads an environment variable (default: the process environment).
        std::function<QString(const char *)> environment;
        /// Opens a URL whose scheme has a handler (default: QDesktopServices).
        std::function<bool(const QUrl &)> openWithHandler;
        /// Starts a program with arguments, detached; the reason of a failure
        /// in `error` (default: QProcess).
        std::function<bool(const QString &program, const QStringList &arguments, QString *error)> startProgram;
    };

    LinuxDesktopServices();
    explicit LinuxDesktopServices(Options options);

    bool openURL(const QUrl &url) override;
    QString terminalEmulator() const override;
    bool startTerminal(const QString &terminal, const QString &folder, QString *error) override;
    QString applicationIcon(const QString &name) const override;
    QString runningApplicationIcon(qint64 pid, const QString &executableName) const override;
    /// GNOME's or KDE Plasma's settings page of notifications.
    bool openNotificationSettings(QString *error) override;

    /// The program and arguments that open the notification settings of the
    /// desktop named by XDG_CURRENT_DESKTOP; empty for a desktop not known here.
    static QStringList notificationSettingsCommand(const QString &currentDesktop);

    /// The terminals tried, in order, for the desktop named by
    /// XDG_CURRENT_DESKTOP (a ":"-separated list, as the variable holds).
    static QStringList terminalCandidates(const QString &currentDesktop);

private:
    QString findProgram(const QString &name) const;
    QStringList applicationFolders() const;
    QString env(const char *name) const;

    Options m_options;
};

} // namespace larkspire
