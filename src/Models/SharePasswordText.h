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
};

/// The length of the one address prefix ("smb://", "nfs://", "afp://",
/// "https://", "http://", "//") the text begins with, any letter case; 0 without.
qsizetype prefixLength(const QString &text);

/// In a server, path or name: a ":" (after any address prefix) with an "@"
/// somewhere after it; the password runs from that ":" to the last "@", the
/// user name from the last "/" before the ":".
std::optional<Span> span(const QString &decoded);
/// In a user-name field, where no host follows: any ":" (after any address
/// prefix) starts a password, which runs to the end.
std::optional<Span> userNameSpan(const QString &decoded);

/// True when the text, read decoded, carries user info with a password.
bool carriesPassword(const QString &text);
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
