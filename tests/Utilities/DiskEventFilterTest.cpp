/*
 * Checks how DiskEventFilter tells events on local disks from events on network shares. The table
 * of mounts feeds both tests: one picks out the network mount points by file system type, the
 * other judges a URL against the table and a set of mount points remembered from earlier. A path
 * counts as a disk event unless the table or the remembered set marks it as a network mount.
 */
#include "Utilities/DiskEventFilter.h"

#include <gtest/gtest.h>

using namespace larkspire;

namespace {

MountEntry entry(const char *source, const char *mountPoint, const char *type)
{
    return MountEntry{QString::fromUtf8(source), QString::fromUtf8(mountPoint), QString::fromUtf8(type), false};
}

// The upper-case SMBFS is deliberate: the share is found only if types are compared without regard
// to case.
const QList<MountEntry> kTable = {
    entry("/dev/disk3s1", "/", "apfs"),
    entry("/dev/disk4s2", "/Volumes/Stick", "msdos"),
    entry("//guest@nas/Share", "/Volumes/Share", "SMBFS"),
    entry("server:/exports/home", "/Volumes/home", "nfs"),
};

QUrl fileUrl(const char *path) { return QUrl::fromLocalFile(QString::fromUtf8(path)); }

} // namespace

TEST(DiskEventFilter, NetworkMountPointsCompareTypesLowerCased)
{
    EXPECT_EQ(DiskEventFilter::networkMountPoints(kTable),
              (QSet<QString>{QStringLiteral("/Volumes/Share"), QStringLiteral("/Volumes/home")}));
}

TEST(DiskEventFilter, Decisions)
{
    // This path is missing from kTable, so the cases using it turn on the remembered set alone.
    const QSet<QString> known = {QStringLiteral("/Volumes/Gone")};
    struct Case {
        const char *name;
        std::optional<QUrl> url;
        std::optional<QList<MountEntry>> entries;
        bool isDiskEvent;
    };
    // Paths are normalised before the lookup: /Volumes/./Stick/../Share becomes /Volumes/Share,
    // and %20 is matched as a space.
    const Case cases[] = {
        {"no URL", std::nullopt, kTable, true},
        {"disk volume", fileUrl("/Volumes/Stick"), kTable, true},
        {"share with upper-case type", fileUrl("/Volumes/Share"), kTable, false},
        {"unmounted share remembered from before", fileUrl("/Volumes/Gone"), kTable, false},
        {"remembered share with unreadable table", fileUrl("/Volumes/Gone"), std::nullopt, false},
        {"trailing slash", fileUrl("/Volumes/Share/"), kTable, false},
        {"dot and dot-dot components", fileUrl("/Volumes/./Stick/../Share"), kTable, false},
        {"unknown path, unreadable table", fileUrl("/Volumes/Unknown"), std::nullopt, true},
        {"unknown path, readable table", fileUrl("/Volumes/Unknown"), kTable, true},
        {"share with a space in its name", QUrl(QStringLiteral("file:///Volumes/My%20Share/")),
         QList<MountEntry>{entry("//nas/My Share", "/Volumes/My Share", "smbfs")}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiskEventFilter::isLocalDiskEvent(c.url, c.entries, known), c.isDiskEvent) << c.name;
}
