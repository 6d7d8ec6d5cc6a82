#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace larkspire {

/// A fresh simulated Mac for one test: a temporary folder made with
/// `simmac init DIR --machine NAME` and removed when the object goes.
///
///     SimulatedMac mac;                       // the "test" machine
///     ASSERT_TRUE(mac.isValid()) << mac.error();
///     auto r = mac.run("/usr/sbin/diskutil", {"list", "-plist"});
///     auto list = SimulatedMac::plist(r);
///     mac.control("attach", {"stick"});       // simmac attach DIR stick
///
/// Tools and control verbs run as real processes. While one runs, the calling
/// thread spins its event loop, so a DiskArbitration session of the test itself
/// can answer the tool's questions.
///
/// The in-process services of the same machine come from
/// `SimulatedPlatform(mac.root())` (src/Platform/Simulated), installed into a
/// `PlatformScope`:
///
///     PlatformScope scope(mac.root());
///     SimulatedPlatform services(mac.root());
///     services.install(scope.platform());
class SimulatedMac {
public:
    struct Result {
        bool started = false;
        bool timedOut = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;

        QString out() const { return QString::fromUtf8(standardOutput); }
        QString err() const { return QString::fromUtf8(standardError); }
        bool succeeded() const { return started && !timedOut && exitCode == 0; }
    };

    explicit SimulatedMac(const QString &machine = QStringLiteral("test"));

    bool isValid() const { return m_valid; }
    const QString &error() const { return m_error; }

    /// The folder (Mac paths such as "/Volumes/Data" lie at root() + path).
    QString root() const;
    /// Where a Mac path of the simulated machine is on disk: root() + macPath.
    QString path(const QString &macPath) const;

    /// Runs one of the folder's tools, e.g. run("/usr/sbin/diskutil", {"info", "-plist", "disk2"}).
    Result run(const QString &macTool, const QStringList &args, const QByteArray &input = {},
               int timeoutMs = 30000) const;
    /// Runs `simmac VERB DIR ARGS…`.
    Result control(const QString &verb, const QStringList &args = {}, int timeoutMs = 30000) const;

    /// The state as stored in state.json.
    QJsonObject state() const;
    /// Rewrites state.json after `edit` changed it (for knobs without a verb).
    bool editState(const std::function<void(QJsonObject &)> &edit) const;

    /// The BSD name of the first volume called `name`, from the state.
    QString deviceOf(const QString &volumeName) const;

    /// The property list a tool printed on standard output.
    static std::optional<QVariantMap> plist(const Result &result);

    static QString simmacPath();
    static QString machinesDirectory();

private:
    static Result execute(const QString &program, const QStringList &args, const QByteArray &input, int timeoutMs);

    QTemporaryDir m_dir;
    QString m_root;
    bool m_valid = false;
    QString m_error;
};

} // namespace larkspire
