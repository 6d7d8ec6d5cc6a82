/*
 * Checks the login item that is kept as a desktop entry in an autostart folder: registering writes
 * the file, unregistering removes it, and the status follows from what the file says. Each test of
 * an item uses a temporary folder, so the real autostart folder stays untouched. Two helpers go
 * round the class, one reading the Exec line and one writing an entry by hand, so that both
 * directions are tested against the file itself. The last test changes the process environment and
 * puts it back.
 */
#include "Platform/Linux/XdgLoginItem.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

namespace {

const QString kBundle = QStringLiteral("com.tarnwick.larkspire");

// Returns what follows the first "Exec=" in the file, whatever group it stands in, and an empty
// string if there is no file or no such line. The escapes are left as written.
QString execLine(const QString &entryPath)
{
    QFile file(entryPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith("Exec="))
            return QString::fromUtf8(line.mid(5));
    return {};
}

void writeEntry(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

TEST(XdgLoginItem, OnWritesTheEntryOffRemovesIt)
{
    QTemporaryDir dir;
    // Neither "config" nor "autostart" exists yet, so registering has to create both.
    const QString folder = dir.filePath(QStringLiteral("config/autostart"));
    QString revealed;
    XdgLoginItem item(folder, QStringLiteral("/opt/larkspire/bin/larkspire"), kBundle,
                      [&](const QString &f) { revealed = f; });
    EXPECT_EQ(item.entryPath(), folder + QStringLiteral("/com.tarnwick.larkspire.desktop"));
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);

    QString error;
    ASSERT_TRUE(item.registerItem(&error)) << error.toStdString();
    EXPECT_EQ(item.status(), LoginItem::Status::enabled);
    EXPECT_EQ(execLine(item.entryPath()), QStringLiteral("\"/opt/larkspire/bin/larkspire\""));
    // Registering twice keeps one entry.
    ASSERT_TRUE(item.registerItem(&error));
    EXPECT_EQ(item.status(), LoginItem::Status::enabled);

    ASSERT_TRUE(item.unregisterItem(&error));
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
    // Nothing to remove is no failure.
    EXPECT_TRUE(item.unregisterItem(&error));

    // The folder goes to the callback given to the constructor, even though no entry is left in
    // it.
    item.openSystemSettingsLoginItems();
    EXPECT_EQ(revealed, folder);
}

TEST(XdgLoginItem, ExecReadsBackAsThePath)
{
    // Each path holds characters with a meaning of their own in an Exec line or a shell: blanks,
    // "$", quotes, backquotes, "%" and backslashes.
    const QString paths[] = {
        QStringLiteral("/home/a b/My Apps/larkspire"),
        QStringLiteral("/tmp/$(touch pwned)/larkspire"),
        QStringLiteral("/tmp/quote\"d/`cmd`/larkspire"),
        QStringLiteral("/tmp/100%/%f %u/larkspire"),
        QStringLiteral("/tmp/back\\slash/larkspire"),
    };
    for (const QString &path : paths) {
        QTemporaryDir dir;
        XdgLoginItem item(dir.path(), path, kBundle, {});
        QString error;
        ASSERT_TRUE(item.registerItem(&error)) << error.toStdString();
        const QString exec = execLine(item.entryPath());
        EXPECT_EQ(XdgLoginItem::programOfExec(exec), path) << exec.toStdString();
        // Every "$" stays escaped: no desktop runs a command substitution from it.
        EXPECT_EQ(exec.count(u'$'), exec.count(QStringLiteral("\\\\$"))) << exec.toStdString();
        EXPECT_TRUE(exec.startsWith(u'"') && exec.endsWith(u'"')) << exec.toStdString();
    }
    // A single "%" starts a field code such as %f in an Exec line, so a literal one is doubled.
    EXPECT_EQ(XdgLoginItem::execValue(QStringLiteral("/a/100%")), QStringLiteral("\"/a/100%%\""));
    // Two layers of escaping: the file holds two backslashes before "$". Reading the entry's
    // string value turns them into one, and the quoting rule of Exec then turns backslash and "$"
    // into a plain "$".
    EXPECT_EQ(XdgLoginItem::execValue(QStringLiteral("/a/$x")), QStringLiteral("\"/a/\\\\$x\""));
}

TEST(XdgLoginItem, LineBreakInThePathFailsClearly)
{
    QTemporaryDir dir;
    // An entry is read line by line, so a raw break would end Exec early and make the rest,
    // "X-Injected=1/larkspire", a key of its own. Registering refuses such a path and leaves no
    // file behind.
    XdgLoginItem item(dir.path(), QStringLiteral("/tmp/evil\nX-Injected=1/larkspire"), kBundle, {});
    QString error;
    EXPECT_FALSE(item.registerItem(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("line break"))) << error.toStdString();
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_EQ(item.status(), LoginItem::Status::notRegistered);
}

TEST(XdgLoginItem, HiddenOrDisabledEntriesReadOff)
{
    QTemporaryDir dir;
    XdgLoginItem item(dir.path(), QStringLiteral("/usr/bin/larkspire"), kBundle, {});
    struct Case {
        QByteArray contents;
        LoginItem::Status expected;
    };
    const Case cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=larkspire\nHidden=true\n", LoginItem::Status::notRegistered},
        {"[Desktop Entry]\nExec=larkspire\nX-GNOME-Autostart-enabled=false\n", LoginItem::Status::notRegistered},
        {"[Desktop Entry]\nExec=larkspire\nHidden=false\n", LoginItem::Status::enabled},
        // A key of another group does not count.
        {"[Desktop Entry]\nExec=larkspire\n[Desktop Action x]\nHidden=true\n", LoginItem::Status::enabled},
        {"no group at all\n", LoginItem::Status::notRegistered},
    };
    for (const Case &c : cases) {
        // The file is replaced behind the item's back. One item serves all cases, so status must
        // look at the file anew on each call.
        writeEntry(item.entryPath(), c.contents);
        EXPECT_EQ(item.status(), c.expected) << c.contents.toStdString();
    }
}

TEST(XdgLoginItem, StandardFolderFollowsXdgConfigHome)
{
    // qgetenv gives a null array for an unset variable and a non-null one for a variable set to
    // nothing. The isNull test at the end relies on this to restore exactly what was there.
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/custom/config");
    EXPECT_EQ(XdgLoginItem::standardFolder(), QStringLiteral("/custom/config/autostart"));
    // The XDG rules accept absolute paths only, so a relative one is ignored and the default under
    // the home directory applies, as when the variable is unset.
    qputenv("XDG_CONFIG_HOME", "relative");
    EXPECT_EQ(XdgLoginItem::standardFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(XdgLoginItem::standardFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
    if (!saved.isNull())
        qputenv("XDG_CONFIG_HOME", saved);
}
