#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace larkspire {

/// The process that keeps a volume busy, as the failure alerts present it.
struct BlockingProcess {
    /// How the process is presented.
    struct Kind {
        enum class Type { system, app, unknown };
        Type type = Type::unknown;
        /// `system`: the name of the symbol image drawn for the service.
        QString symbol;
        /// `app`: the application bundle's path, for its icon; may be absent.
        std::optional<QString> bundlePath;

        static Kind system(QString symbol) { return {Type::system, std::move(symbol), std::nullopt}; }
        static Kind app(std::optional<QString> bundlePath) { return {Type::app, {}, std::move(bundlePath)}; }
        static Kind unknown() { return {}; }
        bool operator==(const Kind &) const = default;
    };

    /// The last component of the process path, as written.
    QString rawName;
    /// The name shown to the user ("Spotlight indexing" rather than mds_stores).
    QString displayName;
    Kind kind;
    /// The process id when the tool's output gave one.
    std::optional<qint32> pid;

    bool operator==(const BlockingProcess &) const = default;
};

} // namespace larkspire
