#pragma once

#include "Platform/LoginItem.h"

#include <QString>
#include <functional>

namespace larkspire {

/// The login item as an XDG autostart entry: "<bundle id>.desktop" in
/// "$XDG_CONFIG_HOME/autostart" (default ~/.config/autostart). The desktop
/// starts it at login while the entry is neither hidden nor disabled. There is
/// no approval step on Linux.
class XdgLoginItem : public LoginItem {
public:
    /// `revealFolder` shows the autostart folder (the "settings page").
    XdgLoginItem(QString autostartFolder, QString executable, QString bundleIdentifier,
                 std::function<void(const QString &folder)> revealFolder);

    /// "$XDG_CONFIG_HOME/autostart", or "~/.config/autostart" when it is unset
    /// or not absolute.
    static QString standardFolder();
    /// `path` as the one word of an Exec value: quoted, with the characters the
    /// desktop-entry rules reserve escaped, "%" doubled. Paths with a line break
    /// cannot be written.
    static QString execValue(const QString &path);
    /// The program an Exec value starts, undoing `execValue`.
    static QString programOfExec(const QString &value);

    QString entryPath() const;

    Status status() const override;
    bool registerItem(QString *error) override;
    bool unregisterItem(QString *error) override;
    void openSystemSettingsLoginItems() override;

private:
    QString m_folder;
    QString m_executable;
    QString m_bundleIdentifier;
    std::function<void(const QString &)> m_revealFolder;
};

} // namespace larkspire
