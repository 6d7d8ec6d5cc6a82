#include "Platform/NotificationCenter.h"
#include "Platform/Platform.h"
#include "Platform/UserDefaults.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace larkspire;

TEST(UserDefaults, RoundTripsTypedValuesThroughTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    {
        UserDefaults d(path);
        d.setValue("b", true);
        d.setValue("i", 30);
        d.setValue("s", QStringLiteral("x"));
        d.setValue("l", QStringList{"a", "b"});
        d.setValue("data", QByteArray("\x00\x01", 2));
    }
    UserDefaults d(path);
    EXPECT_TRUE(d.boolValue("b"));
    EXPECT_EQ(d.integerValue("i"), 30);
    EXPECT_EQ(d.stringValue("s"), QStringLiteral("x"));
    EXPECT_EQ(d.stringListValue("l"), (QStringList{"a", "b"}));
    EXPECT_EQ(d.dataValue("data"), QByteArray("\x00\x01", 2));
    EXPECT_FALSE(d.dataValue("s").has_value());
}

TEST(UserDefaults, DamagedFileIsSetAsideNotLost)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.plist");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<plist><dict><key>x</key>");
    f.close();
    UserDefaults d(path);
    EXPECT_TRUE(d.keys().isEmpty());
    EXPECT_TRUE(QFile::exists(path + ".damaged"));
    d.setValue("a", 1);
    UserDefaults again(path);
    EXPECT_EQ(again.integerValue("a"), 1);
}

TEST(NotificationCenter, DeliversSynchronouslyAndStopsWithContext)
{
    PlatformScope scope;
    auto &center = NotificationCenter::defaultCenter();
    int calls = 0;
    QString seen;
    auto *context = new QObject;
    center.addObserver("n", context, [&](const Notification &n) {
        ++calls;
        seen = n.userInfo.value("deviceIdentifier").toString();
    });
    center.post("n", {{"deviceIdentifier", "disk4s1"}});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, QStringLiteral("disk4s1"));
    center.post("other");
    delete context;
    center.post("n");
    EXPECT_EQ(calls, 1);
}
