#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace larkspire {

/// The one reading of a password in any text a share carries (server, user
/// name, share path, display name). The text is read percent-decoded first
/// ("%3A" is a ":", "%40" an "@", "%2F" a "/", also when encoded twice), so an
/// encoded password is found like a plain one; a piece found is cut out of the
/// text as it was given, so nothing else of it changes.
///
/// Two strengths of the same reading: `addressSpan` is user info with a
/// password that surely is one, that of an address at the head of the text
/// ("smb://alice:pw@nas/x", "alice:pw@nas/x"); only that is ever taken out of a
/// share path, so "Projects:2024@x" or "a/b:c@d/e" stay the user's text.
/// `span` is anything shaped like one (a ":" with an "@" after it) wherever it
/// stands; a label of a share shown to the user (`shownText`) hides every such
/// piece, so it never shows what the cleaning takes out, nor what it keeps
/// only because it cannot tell a folder name from a password.
namespace SharePasswordText {

/// A text and its percent-decoded reading, each decoded character knowing the
/// characters of the text it came from. Only escapes of ASCII characters are
/// decoded, repeatedly, so every other byte stays as written.
struct DecodedView {
    QString original;
    QString decoded;
    /// For each decoded character, where its characters start and end in `original`.
    QList<qsizetype> starts;
    QList<qsizetype> ends;

    explicit DecodedView(const QString &text);
    /// `original` without the decoded characters [from, to).
    QString removing(qsizetype from, qsizetype to) const;
    /// The index in `original` of decoded character `i` (its size for the end).
    qsizetype originalStart(qsizetype i) const;
};

/// Where user info with a password stands in a decoded text, in decoded indices.
struct Span {
    qsizetype userStart = 0; ///< first character of the user name
    qsizetype colon = 0;     ///< the ":" that ends the user name
    qsizetype at = 0;        ///< the "@" that ends the password (the text's size when none does)
    bool prefixed = false;   ///< an address prefix ("smb://", "//", "\\\\") stands before the user name
};

/// The length of the one address prefix ("smb://", "nfs://", "afp://",
/// "https://", "http://", "//") the text begins with, any letter case; 0 without.
qsizetype prefixLength(const QString &text);

/// In a server, path or name: a ":" (after any address prefix) with an "@"
/// somewhere after it; the password runs from that ":" to the last "@", the
/// user name from the last "/" before the ":".
std::optional<Span> span(const QString &decoded);
/// Where the user info of an address ends, its prefix already off (read
/// decoded): the index of its "@", or -1 without user info. The user info ends
/// at the last "@" before the host, that is before the first "/"; an "@" after
/// it belongs to the path ("nas/photos@2020"). Only when the text before the
/// first "/" is no server at all and an "@" follows is the "/" taken to be part
/// of a password ("alice:wonder/land@nas"), so that no piece of it is kept.
qsizetype userInfoEnd(const QString &decoded);
/// User info with a password of an address at the head of the text, read
/// without "/" and blanks at its ends: after any address prefix, a user
/// name, ":", a password and
/// the "@" that `userInfoEnd` ends the user info with. Without a prefix the
/// text is an address only when a "/" follows the ":" (the host is followed by
/// a path, or the password holds a "/"): a text of one component names a
/// folder ("Projects:2024@x"), and a text whose head is a server ("home/…",
/// "nas:445/…") holds no user info at its head at all.
std::optional<Span> addressSpan(const QString &decoded);
/// In a user-name field, where no host follows: any ":" (after any address
/// prefix) starts a password, which runs to the end.
std::optional<Span> userNameSpan(const QString &decoded);

/// True when the text, read decoded, carries user info with a password.
bool carriesPassword(const QString &text);
/// True when the text, read decoded, begins with an address whose user info
/// carries a password (`addressSpan`).
bool carriesAddressPassword(const QString &text);
/// The user name of the address at the head of the text (`addressSpan`),
/// decoded and trimmed; empty without one.
QString userOfAddress(const QString &text);
/// The text as a label of a share may show it: the password of the address at
/// its head and every other piece shaped like one (`span`) replaced by "***",
/// the rest as given ("home/alex:***@x", "smb://alice:***@nas/photos@2020").
QString shownText(const QString &text);
/// The text without every user info that carries a password, "@" included.
QString withoutPasswords(const QString &text);
/// The user name of the first user info with a password, decoded and trimmed;
/// empty without one.
QString userOfPassword(const QString &text);

/// True when a user-name field carries a password (`userNameSpan`).
bool userNameCarriesPassword(const QString &text);
/// A user-name field as it may be kept: without a password it stays as given;
/// with one, only the user name before it, decoded and trimmed.
QString cleanedUserName(const QString &text);

} // namespace SharePasswordText
} // namespace larkspire
