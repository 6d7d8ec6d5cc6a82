#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// One phrase of an App Shortcut: fixed text followed by the application's
/// name and nothing after it.
struct AppShortcutPhrase {
    /// Ends with a blank, so the name never runs into the last word.
    QString text;

    /// The phrase as spoken, with the application-name token filled in.
    QString spoken(const QString &applicationName) const { return text + applicationName; }

    friend bool operator==(const AppShortcutPhrase &, const AppShortcutPhrase &) = default;
};

/// A ready-made shortcut of one action.
struct AppShortcut {
    /// The action's type name, e.g. "MountAllIntent".
    QString intentType;
    /// The value of the action's share or volume parameter; absent, so that
    /// the user is asked for it when the shortcut runs.
    std::optional<QString> parameter;
    /// One or two phrases, in order.
    QList<AppShortcutPhrase> phrases;
    /// Equal to the action's title.
    QString shortTitle;
    /// The name of a system symbol.
    QString systemImageName;

    friend bool operator==(const AppShortcut &, const AppShortcut &) = default;
};

/// The provider of the App Shortcuts offered under the application.
struct LarkspireShortcuts {
    /// The application's name as phrases speak it.
    static QString applicationName() { return QStringLiteral("Larkspire"); }
    /// The ten App Shortcuts, built anew on each read, in the order they are offered.
    static QList<AppShortcut> appShortcuts();
};

} // namespace larkspire
