#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace larkspire {

/// Where the desktop notifications keep, across restarts of the application
/// within one login session, the server's id of each fixed identifier's last
/// notice, so that a notice posted again replaces its earlier copy. The file
/// lies in `$XDG_RUNTIME_DIR`, which ends with the session; it is private
/// (mode 0600) and replaced whole through a file created exclusively.
class NotificationIDFile {
public:
    static inline const QString fileName = QStringLiteral("com.tarnwick.larkspire.notifications.json");

    struct Contents {
        /// The unique bus name of the server that handed out the ids: a
        /// restarted server numbers its notices anew, and must not be asked
        /// to replace one of another application.
        QString server;
        /// Request identifier → the server's id.
        QHash<QString, uint> ids;
        friend bool operator==(const Contents &, const Contents &) = default;
    };

    /// `$XDG_RUNTIME_DIR`'s file; empty without a runtime folder.
    static QString defaultPath();
    /// The file's contents; absent when there is none, or when it is not a
    /// private regular file of this user or not readable as written (a
    /// damaged file is ignored, with `error` saying why).
    static std::optional<Contents> read(const QString &path, QString *error = nullptr);
    /// Replaces the file; false with the reason in `error`.
    static bool write(const QString &path, const Contents &contents, QString *error = nullptr);
};

} // namespace larkspire
