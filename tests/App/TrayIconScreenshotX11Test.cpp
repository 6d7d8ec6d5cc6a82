#include "App/BadgedMenuBarIcon.h"
#include "App/MenuBarIconState.h"
#include "support/ChildProcess.h"
#include "support/TestWaiting.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <iostream>
#include <memory>
#include <optional>

using namespace larkspire;

namespace {

// A loaded two-core machine starts a Qt application, seeds the demo Mac and
// docks an icon in seconds; these bounds only stop a run that went wrong.
constexpr int startBoundMs = 90000;
constexpr int stateBoundMs = 60000;

const QString kVolumeTitle = QStringLiteral("Transfer");

using test::ChildProcess;
using test::ToolRun;

ToolRun runTrayTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    return test::runTool(program, arguments, environment);
}

/// The screen rectangle of Larkspire's tray icon once the tray host has
/// embedded it: a "Larkspire" window inside trayer's panel in the window tree.
std::optional<QRect> dockedIconGeometry(bool *panelSeen)
{
    const ToolRun tree = runTrayTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")},
                                 QProcessEnvironment::systemEnvironment());
    *panelSeen = false;
    if (!tree.ok())
        return std::nullopt;
    // "   0x400006 "Larkspire": ("larkspire" "Larkspire")  22x26+0+0  +1257+1"
    static const QRegularExpression window(
        QStringLiteral(R"(^(\s*)0x[0-9a-f]+ (.*)\s(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+?(-?\d+)\+?(-?\d+)\s*$)"));
    qsizetype panelIndent = -1;
    for (const QString &line : tree.out.split(u'\n')) {
        const QRegularExpressionMatch m = window.match(line);
        if (!m.hasMatch())
            continue;
        const qsizetype indent = m.capturedLength(1);
        if (panelIndent >= 0 && indent <= panelIndent)
            panelIndent = -1;
        const QString names = m.captured(2);
        if (names.contains(QLatin1String(R"("panel": ("panel" "trayer"))"))) {
            panelIndent = indent;
            *panelSeen = true;
        } else if (panelIndent >= 0 && names.contains(QLatin1String(R"("Larkspire": ("larkspire" "Larkspire"))"))) {
            return QRect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        }
    }
    return std::nullopt;
}

QImage grabScreen(const QRect &area)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

/// The tray icon as the tray shows it when the app draws `state`: the state's
/// symbol from the bundled SVGs in the panel's text colour, painted the way
/// the tray window paints its icon, over the panel's background.
QImage expectedIcon(MenuBarIconState state, const QSize &size, const QColor &background)
{
    const std::optional<QImage> symbol = BadgedMenuBarIcon::plainImage(MenuBarIcon::symbolName(state));
    if (!symbol)
        return {};
    const QColor tint = QGuiApplication::palette().color(QPalette::WindowText);
    const QIcon icon(QPixmap::fromImage(BadgedMenuBarIcon::tinted(*symbol, tint)));
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(0, 0), size));
    return image;
}

/// How far a screenshot is from an expected picture: pixels clearly apart
/// (antialiased edges may round differently; a wrong symbol differs by far more).
struct Likeness {
    int apart = 0;
    int inked = 0; // pixels of the expected picture that are not background
    bool matches() const { return inked > 0 && apart * 20 <= inked; }
};

Likeness likeness(const QImage &shot, const QImage &expected, const QColor &background)
{
    Likeness result;
    if (shot.size() != expected.size())
        return result;
    auto distance = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
    };
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            result.inked += distance(want, background.rgb()) > 32;
            result.apart += distance(shot.pixel(x, y), want) > 64;
        }
    }
    return result;
}

QString describe(const char *what, const Likeness &l)
{
    return QStringLiteral("%1: %2 of %3 pixels apart").arg(QLatin1String(what)).arg(l.apart).arg(l.inked);
}

QString artifactsDir()
{
    const QString dir = QStringLiteral(LARKSPIRE_TEST_ARTIFACTS_DIR);
    QDir().mkpath(dir);
    return dir;
}

/// Keeps a screenshot for a human: as taken and eight times larger.
void saveArtifact(const QImage &image, const QString &name)
{
    const QString dir = artifactsDir();
    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
    image.scaled(image.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation)
        .save(QDir(dir).filePath(name + QStringLiteral("-8x.png")));
}

// The real larkspire executable on a fresh demo Mac, its tray icon docked in
// trayer on the private virtual display scripts/with-xvfb started, with the
// Shortcuts service on a private session bus so the command-line client can
// start an unmount without a mouse.
class TrayIconScreenshotX11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dependency script installs all of these: a missing one is a broken
        // machine, not a reason to skip.
        if (qEnvironmentVariableIsSet("LARKSPIRE_NO_X_REASON"))
            FAIL() << "no virtual display: " << qPrintable(qEnvironmentVariable("LARKSPIRE_NO_X_REASON"));
        if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
            FAIL() << "no X display (run through scripts/with-xvfb)";
        for (const char *tool : {"trayer", "xwininfo", "dbus-daemon"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                FAIL() << tool << " is not installed (scripts/install-deps installs it)";
        }
        ASSERT_TRUE(m_home.isValid());
        // Where the app seeds the demo Mac when started without a folder, as the demo starts it.
        m_mac = m_home.filePath(QStringLiteral("data/larkspire/simulated-mac"));

        // A private session bus, so the app's Shortcuts service is reachable
        // and nothing touches another bus.
        ASSERT_TRUE(m_bus.start(QStringLiteral("dbus-daemon"),
                                {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")},
                                QProcessEnvironment::systemEnvironment()))
            << qPrintable(m_bus.errors());
        ASSERT_TRUE(test::spinUntil([&] { return m_bus.process().canReadLine() || !m_bus.isRunning(); }, startBoundMs));
        const QString address = QString::fromUtf8(m_bus.process().readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty()) << qPrintable(m_bus.errors());

        QDir home(m_home.path());
        for (const char *sub : {"config", "data", "run"})
            ASSERT_TRUE(home.mkpath(QString::fromLatin1(sub)));
        QFile::setPermissions(home.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        m_environment.insert(QStringLiteral("HOME"), m_home.path());
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        m_environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

        // The same tray as scripts/run gives the demo.
        ASSERT_TRUE(m_trayer.start(QStringLiteral("trayer"),
                                   {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                                    QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                                    QStringLiteral("--height"), QStringLiteral("28"), QStringLiteral("--SetDockType"),
                                    QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false")},
                                   m_environment))
            << qPrintable(m_trayer.errors());
        bool panel = false;
        ASSERT_TRUE(test::spinUntil(
            [&] {
                dockedIconGeometry(&panel);
                return panel || !m_trayer.isRunning();
            },
            startBoundMs));
        ASSERT_TRUE(panel) << "trayer showed no panel; " << qPrintable(m_trayer.errors());

        ASSERT_TRUE(m_app.start(QStringLiteral(LARKSPIRE_APP_PATH), {}, m_environment))
            << qPrintable(m_app.errors());
        std::optional<QRect> icon;
        ASSERT_TRUE(test::spinUntil(
            [&] {
                icon = dockedIconGeometry(&panel);
                return icon.has_value() || !m_app.isRunning();
            },
            startBoundMs))
            << "the tray icon was not docked; " << qPrintable(m_app.errors());
        ASSERT_TRUE(icon) << "larkspire exited; " << qPrintable(m_app.errors());
    }

    void TearDown() override
    {
        // A hanging simulated diskutil ends with the release, not with the app.
        if (m_faultSet)
            simmac({QStringLiteral("fault"), m_mac, QStringLiteral("--release")});
        m_client.stop();
        m_app.stop();
        m_trayer.stop();
        m_bus.stop();
    }

    ToolRun simmac(const QStringList &arguments)
    {
        return runTrayTool(QStringLiteral(LARKSPIRE_SIMMAC_PATH), arguments, m_environment);
    }

    ToolRun shortcuts(const QStringList &arguments)
    {
        return runTrayTool(QStringLiteral(LARKSPIRE_SHORTCUTS_CLIENT_PATH), arguments, m_environment);
    }

    /// The docked icon's pixels, looked up afresh: the tray may move or resize
    /// the icon after docking it (its panel grows to the icons it holds).
    QImage shot()
    {
        bool panel = false;
        const std::optional<QRect> icon = dockedIconGeometry(&panel);
        if (!icon || icon->isEmpty())
            return {};
        return grabScreen(*icon);
    }
    /// The panel colour around the symbol.
    static QColor backgroundOf(const QImage &image) { return image.isNull() ? QColor() : QColor(image.pixel(0, 0)); }

    /// Waits until the docked icon shows `state`'s symbol and not `other`'s.
    bool waitForIcon(MenuBarIconState state, MenuBarIconState other, QImage *last, QString *why)
    {
        const bool shown = test::spinUntil(
            [&] {
                *last = shot();
                if (last->isNull()) {
                    *why = QStringLiteral("the icon is no longer docked");
                    return false;
                }
                const QColor background = backgroundOf(*last);
                const Likeness wanted = likeness(*last, expectedIcon(state, last->size(), background), background);
                const Likeness unwanted = likeness(*last, expectedIcon(other, last->size(), background), background);
                *why = describe("expected symbol", wanted) + QStringLiteral("; ") + describe("other symbol", unwanted);
                return wanted.matches() && !unwanted.matches();
            },
            stateBoundMs);
        std::cout << "tray icon, " << MenuBarIcon::symbolName(state).toStdString() << ": " << why->toStdString()
                  << std::endl;
        return shown;
    }

    QTemporaryDir m_home;
    QString m_mac;
    QProcessEnvironment m_environment;
    ChildProcess m_bus{QStringLiteral("dbus-daemon")};
    ChildProcess m_trayer{QStringLiteral("trayer")};
    ChildProcess m_app{QStringLiteral("larkspire")};
    ChildProcess m_client{QStringLiteral("larkspire-shortcuts")};
    bool m_faultSet = false;
};

} // namespace

TEST_F(TrayIconScreenshotX11Test, TheDockedIconShowsTheBusySymbolWhileAnUnmountRuns)
{
    QImage image;
    QString why;
    ASSERT_TRUE(waitForIcon(MenuBarIconState::normal, MenuBarIconState::busy, &image, &why))
        << "the docked icon never showed the normal symbol: " << qPrintable(why);
    saveArtifact(image, QStringLiteral("tray-icon-normal"));

    // The Shortcuts service is up once the client can list the volumes; the
    // demo Mac's external volume is mounted.
    QString volumeID;
    ASSERT_TRUE(test::spinUntil(
        [&] {
            const ToolRun run = shortcuts({QStringLiteral("list-volumes")});
            for (const QJsonValue &value : QJsonDocument::fromJson(run.out.toUtf8()).array()) {
                const QJsonObject volume = value.toObject();
                if (volume.value(QLatin1String("title")).toString() == kVolumeTitle &&
                    volume.value(QLatin1String("isMounted")).toBool())
                    volumeID = volume.value(QLatin1String("id")).toString();
            }
            return !volumeID.isEmpty() || !m_app.isRunning();
        },
        startBoundMs))
        << "the app never listed a mounted “Transfer”; " << qPrintable(m_app.errors());
    ASSERT_FALSE(volumeID.isEmpty()) << qPrintable(m_app.errors());

    // The simulated Mac holds the next unmount until it is released. The app
    // gives up on a diskutil call after 30 seconds, which bounds how long the
    // busy symbol can be seen; it shows within a moment of the call.
    m_faultSet = true;
    const ToolRun fault = simmac({QStringLiteral("fault"), m_mac, QStringLiteral("diskutil"), QStringLiteral("unmount"),
                                  QStringLiteral("--hang")});
    ASSERT_TRUE(fault.ok()) << qPrintable(fault.err);
    ASSERT_TRUE(m_client.start(QStringLiteral(LARKSPIRE_SHORTCUTS_CLIENT_PATH),
                               {QStringLiteral("Unmount Volume"), QStringLiteral("--"), volumeID}, m_environment));

    const bool busyShown = waitForIcon(MenuBarIconState::busy, MenuBarIconState::normal, &image, &why);
    saveArtifact(image, QStringLiteral("tray-icon-busy"));
    saveArtifact(expectedIcon(MenuBarIconState::busy, image.size(), backgroundOf(image)),
                 QStringLiteral("tray-icon-busy-expected"));
    grabScreen(QGuiApplication::primaryScreen()->geometry())
        .save(QDir(artifactsDir()).filePath(QStringLiteral("tray-icon-busy-screen.png")));
    ASSERT_TRUE(busyShown) << "the docked icon did not show the busy symbol during the unmount: " << qPrintable(why)
                           << "; " << qPrintable(m_app.errors());
    EXPECT_TRUE(m_client.isRunning()) << "the unmount ended before it was released";

    // Released, the unmount finishes and the icon is the drive again.
    ASSERT_TRUE(simmac({QStringLiteral("fault"), m_mac, QStringLiteral("--release")}).ok());
    ASSERT_TRUE(test::spinUntil([&] { return !m_client.isRunning(); }, stateBoundMs));
    EXPECT_EQ(m_client.process().exitCode(), 0) << qPrintable(m_client.errors());
    EXPECT_EQ(QString::fromUtf8(m_client.process().readAllStandardOutput()),
              QStringLiteral("“%1” unmounted.\n").arg(kVolumeTitle));
    const bool normalAgain = waitForIcon(MenuBarIconState::normal, MenuBarIconState::busy, &image, &why);
    saveArtifact(image, QStringLiteral("tray-icon-after-unmount"));
    EXPECT_TRUE(normalAgain) << "the icon did not return to normal after the unmount: " << qPrintable(why);
    const ToolRun after = shortcuts({QStringLiteral("Is Volume Mounted"), QStringLiteral("--"), volumeID});
    EXPECT_EQ(after.out, QStringLiteral("false\n")) << qPrintable(after.err);
}
