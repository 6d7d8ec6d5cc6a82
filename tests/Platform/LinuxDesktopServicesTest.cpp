/*
 * Runs LinuxDesktopServices against a small made-up desktop in a temporary folder, so that
 * installed programs, desktop entries and process links don't depend on the machine. Tests put
 * files and variables into a Desktop, then call make() for a service that looks only at those
 * folders. Links the service agrees to open end up in the opened list instead of reaching a real
 * opener, so both the returned value and the hand-over can be checked. $BROWSER is the exception:
 * it is changed in the environment of the test process itself and put back afterwards.
 */
#include "Platform/Linux/LinuxDesktopServices.h"

#include "Platform/Linux/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

// Creates missing parent folders first, because QFile::open does not. A failed ASSERT_TRUE leaves
// only this helper, so the calling test goes on without the file.
void writeFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The lambdas made in make() keep a pointer to this object, so a Desktop has to stay in place and
// outlive its services. The tests keep to that by using a temporary service or one declared after
// the Desktop.
struct Desktop {
    QTemporaryDir dir;
    QHash<QString, QString> env;
    QList<QUrl> opened;

    QString bin() const { return dir.filePath("bin"); }
    QString apps() const { return dir.filePath("apps"); }
    void program(const QString &name) { writeFile(dir.filePath("bin/" + name), "#!/bin/sh\n", true); }
    void entry(const QString &file, const QByteArray &content) { writeFile(dir.filePath("apps/" + file), content); }

    // Builds a new service from the present state. Tests call it again after adding programs or
    // entries, so no expectation depends on an existing service noticing the change.
    LinuxDesktopServices make()
    {
        LinuxDesktopServices::Options options;
        options.programFolders = {bin()};
        // The order counts: an entry in apps hides one with the same file name in apps2.
        options.applicationFolders = {apps(), dir.filePath("apps2")};
        options.processFolder = dir.filePath("proc");
        // A name that was not set gives a null QString, which is how an unset variable looks here.
        options.environment = [this](const char *name) { return env.value(QString::fromLatin1(name)); };
        // The handler returns true each time, so a false from openURL means that the service
        // itself declined the link.
        options.openWithHandler = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        return LinuxDesktopServices(options);
    }
};

TEST(LinuxDesktopServices, FindsTheTerminalTheUserOrTheDesktopPrefers)
{
    Desktop d;
    d.program("xterm");
    d.program("konsole");
    d.program("kitty");
    EXPECT_EQ(d.make().terminalEmulator(), d.dir.filePath("bin/konsole")); // before xterm in the common list

    // XDG_CURRENT_DESKTOP is a colon-separated list, and its GNOME part is what counts here.
    // konsole is still installed, so gnome-terminal wins by the desktop's preference.
    d.env["XDG_CURRENT_DESKTOP"] = "ubuntu:GNOME";
    d.program("gnome-terminal");
    EXPECT_EQ(d.make().terminalEmulator(), d.dir.filePath("bin/gnome-terminal"));

    // A bare program name is looked up in the program folders and goes before the desktop's own
    // terminal.
    d.env["TERMINAL"] = "kitty";
    EXPECT_EQ(d.make().terminalEmulator(), d.dir.filePath("bin/kitty"));

    // A command line in $TERMINAL is not run as one: the desktop's choice stands.
    d.env["TERMINAL"] = "kitty --single-instance; rm -rf ~";
    EXPECT_EQ(d.make().terminalEmulator(), d.dir.filePath("bin/gnome-terminal"));
}

TEST(LinuxDesktopServices, NoTerminalInstalledGivesNone)
{
    Desktop d;
    // Even a full path in $TERMINAL counts only if the program exists. Nothing was put into bin
    // either, so no candidate is left.
    d.env["TERMINAL"] = "/nonexistent/term";
    EXPECT_TRUE(d.make().terminalEmulator().isEmpty());
}

TEST(LinuxDesktopServices, TerminalCandidatesFollowTheDesktop)
{
    const QStringList kde = LinuxDesktopServices::terminalCandidates("KDE");
    ASSERT_FALSE(kde.isEmpty());
    EXPECT_EQ(kde.first(), QStringLiteral("konsole"));
    // konsole is also in the common list. Moving it to the front for KDE must not leave it in
    // there a second time.
    EXPECT_EQ(kde.count("konsole"), 1);
    EXPECT_EQ(LinuxDesktopServices::terminalCandidates("XFCE").first(), QStringLiteral("xfce4-terminal"));
    // With no desktop named, the common list stands alone, from x-terminal-emulator down to xterm
    // as the last resort.
    EXPECT_EQ(LinuxDesktopServices::terminalCandidates("").first(), QStringLiteral("x-terminal-emulator"));
    EXPECT_EQ(LinuxDesktopServices::terminalCandidates("").last(), QStringLiteral("xterm"));
}

TEST(LinuxDesktopServices, NotificationSettingsOfTheKnownDesktops)
{
    using Command = QStringList;
    EXPECT_EQ(LinuxDesktopServices::notificationSettingsCommand("ubuntu:GNOME"),
              (Command{"gnome-control-center", "notifications"}));
    EXPECT_EQ(LinuxDesktopServices::notificationSettingsCommand("KDE"), (Command{"systemsettings", "kcm_notifications"}));
    EXPECT_TRUE(LinuxDesktopServices::notificationSettingsCommand("XFCE").isEmpty());
    EXPECT_TRUE(LinuxDesktopServices::notificationSettingsCommand("").isEmpty());

    // The static function only names the command; opening also needs the program in bin. There is
    // none in this Desktop, so the call fails and the error names the missing program.
    Desktop d;
    d.env["XDG_CURRENT_DESKTOP"] = "GNOME";
    QString error;
    EXPECT_FALSE(d.make().openNotificationSettings(&error)) << "not installed";
    EXPECT_EQ(error, QStringLiteral("gnome-control-center is not installed"));
}

TEST(LinuxDesktopServices, ApplicationIconsComeFromDesktopEntries)
{
    Desktop d;
    d.entry("org.videolan.VLC.desktop",
            "[Desktop Entry]\nType=Application\nName=VLC media player\nName[fr]=Lecteur\nIcon=vlc\nExec=/usr/bin/vlc "
            "--started-from-file %U\n");
    d.entry("preview.desktop", "[Desktop Entry]\nType=Application\nName=Preview\nIcon=/icons/preview.png\nExec=eog\n");
    // Three entries that must give no icon: one is marked Hidden, one has a Type other than
    // Application, and one has its keys outside the [Desktop Entry] group.
    d.entry("hidden.desktop", "[Desktop Entry]\nType=Application\nName=Secret\nIcon=secret\nHidden=true\n");
    d.entry("link.desktop", "[Desktop Entry]\nType=Link\nName=Docs\nIcon=docs\n");
    d.entry("nogroup.desktop", "Name=Stray\nIcon=stray\n");
    // The same file name as in apps makes this the same entry to the desktop. The whole file is
    // hidden, so even its different Name finds nothing.
    writeFile(d.dir.filePath("apps2/preview.desktop"),
              "[Desktop Entry]\nType=Application\nName=Other Preview\nIcon=other\n");
    LinuxDesktopServices services = d.make();

    EXPECT_EQ(services.applicationIcon("preview"), QStringLiteral("/icons/preview.png")); // by Name, any case
    EXPECT_EQ(services.applicationIcon("VLC"), QStringLiteral("vlc"));                 // by the id's last part
    EXPECT_EQ(services.applicationIcon("eog"), QStringLiteral("/icons/preview.png"));  // by its program
    EXPECT_EQ(services.applicationIcon("Other Preview"), QString());                   // shadowed by the first folder
    EXPECT_EQ(services.applicationIcon("Secret"), QString());
    EXPECT_EQ(services.applicationIcon("Docs"), QString());
    EXPECT_EQ(services.applicationIcon("Stray"), QString());
    EXPECT_EQ(services.applicationIcon(""), QString());
}

TEST(LinuxDesktopServices, ARunningApplicationIsKnownOnlyWhenItRunsTheNamedProgram)
{
    Desktop d;
    d.entry("vlc.desktop", "[Desktop Entry]\nType=Application\nName=VLC\nIcon=vlc\nExec=vlc %U\n");
    QDir().mkpath(d.dir.filePath("proc/42"));
    // A symbolic link can be made without its target, so VLC need not be installed. The name of
    // the target is what ties process 42 to the vlc entry.
    ASSERT_TRUE(QFile::link("/usr/bin/vlc", d.dir.filePath("proc/42/exe")));
    LinuxDesktopServices services = d.make();

    EXPECT_EQ(services.runningApplicationIcon(42, "vlc"), QStringLiteral("vlc"));
    EXPECT_EQ(services.runningApplicationIcon(42, "Preview"), QString()); // another program under that number
    // No proc/43 folder was made, which stands for a process that has ended; a negative number is
    // no process at all. Both give an empty icon name.
    EXPECT_EQ(services.runningApplicationIcon(43, "vlc"), QString());
    EXPECT_EQ(services.runningApplicationIcon(-1, "vlc"), QString());
}

TEST(LinuxDesktopServices, ALinkWhoseSchemeNoApplicationHandlesIsNotOpened)
{
    Desktop d;
    // The scheme ends at the first colon, so it is x-apple.systempreferences, and an entry must
    // claim exactly that.
    const QUrl settings("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles");
    EXPECT_FALSE(d.make().openURL(settings));
    EXPECT_TRUE(d.opened.isEmpty());

    // An application claims a scheme with x-scheme-handler/ and the scheme's name in MimeType. It
    // comes second in the list here, so looking at the first type alone would not find it.
    d.entry("prefs.desktop", "[Desktop Entry]\nType=Application\nName=Prefs\nExec=prefs %u\n"
                             "MimeType=text/plain;x-scheme-handler/x-apple.systempreferences;\n");
    EXPECT_TRUE(d.make().openURL(settings));
    EXPECT_EQ(d.opened, QList<QUrl>({settings}));
}

// Without a browser or a mail program, the opener would start and give up on
// its error output alone ("no method available"): web and mail links are
// handed over only when an application takes them, or $BROWSER names one.
TEST(LinuxDesktopServices, AWebOrMailLinkOpensOnlyWhenABrowserOrMailProgramTakesIt)
{
    // The service is tested against the real process environment here, not the env table. A
    // $BROWSER set on the developer's machine would let the web link through and break the first
    // expectation, so it is removed for the test.
    const QByteArray browser = qgetenv("BROWSER");
    qunsetenv("BROWSER");
    Desktop d;
    const QUrl web("https://example.org/");
    const QUrl mail("mailto:support@example.org");
    EXPECT_FALSE(d.make().openURL(web));
    EXPECT_FALSE(d.make().openURL(mail));
    EXPECT_TRUE(d.opened.isEmpty());

    // Claiming http and https says nothing about mailto, so the mail link stays refused until the
    // mail entry is added.
    d.entry("browser.desktop", "[Desktop Entry]\nType=Application\nName=Browser\nExec=browser %u\n"
                               "MimeType=text/html;x-scheme-handler/http;x-scheme-handler/https;\n");
    EXPECT_TRUE(d.make().openURL(web));
    EXPECT_FALSE(d.make().openURL(mail));
    d.entry("mail.desktop", "[Desktop Entry]\nType=Application\nName=Mail\nExec=mail %u\n"
                            "MimeType=x-scheme-handler/mailto;\n");
    EXPECT_TRUE(d.make().openURL(mail));
    EXPECT_EQ(d.opened, QList<QUrl>({web, mail}));

    // This second Desktop has no entries at all, so only $BROWSER can be the reason that the link
    // is opened.
    Desktop bare;
    qputenv("BROWSER", "firefox");
    EXPECT_TRUE(bare.make().openURL(web));
    // A null array means the variable was unset, while an empty one means it was set to nothing.
    // Testing isNull keeps the two apart for later tests.
    if (browser.isNull())
        qunsetenv("BROWSER");
    else
        qputenv("BROWSER", browser);
}

TEST(DesktopEntries, TheProgramOfAnExecLineIsItsFirstWordUnquoted)
{
    // Arguments and field codes such as %U are dropped but a path is kept whole. Quotes hold a
    // path with spaces together, and a blank line gives an empty name.
    EXPECT_EQ(DesktopEntries::programOf("vlc --started-from-file %U"), QStringLiteral("vlc"));
    EXPECT_EQ(DesktopEntries::programOf("\"/opt/My App/run\" %F"), QStringLiteral("/opt/My App/run"));
    EXPECT_EQ(DesktopEntries::programOf("  "), QString());
}

TEST(LinuxDesktopServices, AFolderIsOpenedOnlyWhenAnApplicationOpensFolders)
{
    Desktop d;
    // The URL has no slash at its end, so its text alone does not show that it is a folder.
    const QUrl folder = QUrl::fromLocalFile(d.dir.path());
    const QUrl file = QUrl::fromLocalFile(d.dir.filePath("notes.txt"));
    writeFile(d.dir.filePath("notes.txt"), "notes\n");
    // An application that takes text files is installed but none claims inode/directory, the type
    // of a folder. Having some application is therefore not enough.
    d.entry("viewer.desktop", "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\nMimeType=text/plain;\n");
    // The desktop's opener would start and give up on its error output alone.
    EXPECT_FALSE(d.make().openURL(folder));
    EXPECT_TRUE(d.opened.isEmpty());
    // A file is left to the opener as before.
    EXPECT_TRUE(d.make().openURL(file));

    d.entry("files.desktop", "[Desktop Entry]\nType=Application\nName=Files\nExec=files %U\nMimeType=inode/directory;\n");
    EXPECT_TRUE(d.make().openURL(folder));
    // The refused first attempt left nothing in the list; the folder appears once, after the file.
    EXPECT_EQ(d.opened, QList<QUrl>({file, folder}));
}

} // namespace
