// The network share import file: whatever it holds, the planned shares carry no
// password in their server, path or name, have a server and a share path, and
// export and import again without loss.
#include "Managers/NetworkShareBackup.h"

#include <QByteArray>
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace larkspire;

namespace {

// Both the import and the export below are given this same folder, so paths under it mean the same
// thing on the way out and back.
const QString home = QStringLiteral("/home/ada");

// Answers from three fixed paths instead of the disk, so a run depends only on its input bytes.
bool folderExists(const QString &path)
{
    return path == home || path == home + QStringLiteral("/Shares") || path == QStringLiteral("/mnt");
}

// A share named "Media" with no mount point of its own gets /home/ada/Shares/Media.
QString mountPointOf(const NetworkShare &share)
{
    return share.customMountPoint.value_or(home + QStringLiteral("/Shares/") + share.name);
}

NetworkShareBackup::ImportPlan planOf(const QByteArray &data, const QList<NetworkShare> &existing, bool *ok)
{
    // One path is already held by a volume, so an imported share named "Backup" with no custom
    // mount point lands on a claimed path.
    const QList<MountPointClaims::Claim> claims = {
        {MountPointClaims::Claim::Owner::volume, QStringLiteral("NONE-0E8F2C1A-4C41-4B0A-9D1E-5F5A2B7C9D10"),
         QStringLiteral("Backup"), home + QStringLiteral("/Shares/Backup")}};
    const auto result = NetworkShareBackup::importPlan(data, existing, mountPointOf, claims, home, folderExists);
    *ok = std::holds_alternative<NetworkShareBackup::ImportPlan>(result);
    // A refused file gives an empty plan, which looks like a plan without shares; callers must
    // read `ok` to tell them apart.
    return *ok ? std::get<NetworkShareBackup::ImportPlan>(result) : NetworkShareBackup::ImportPlan{};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    NetworkShare saved;
    saved.id = QUuid(QStringLiteral("{6D3C1B2A-1111-4222-8333-944455556666}"));
    saved.name = QStringLiteral("Media");
    saved.server = QStringLiteral("nas.local");
    saved.sharePath = QStringLiteral("Media");

    bool ok = false;
    const NetworkShareBackup::ImportPlan plan = planOf(bytes, {saved}, &ok);
    if (!ok)
        return 0;
    QSet<QUuid> ids;
    for (const NetworkShare &share : plan.shares) {
        if (share.server.isEmpty() || share.sharePath.isEmpty() || NetworkShare::serverCarriesPassword(share.server)
            || NetworkShare::sharePathCarriesPassword(share.sharePath) || NetworkShare::nameCarriesPassword(share.name))
            abort();
        if (share.customMountPoint && !share.customMountPoint->startsWith(u'/'))
            abort();
        // `ids` grows as the loop runs, so each share is compared with the saved one and with
        // those planned before it.
        if (share.id.isNull() || share.id == saved.id || ids.contains(share.id))
            abort();
        ids.insert(share.id);
    }
    (void)NetworkShareBackup::resultMessage(plan);

    // What an import planned survives its own export and a second import.
    bool again = false;
    // No saved shares are passed this time, so `saved` cannot turn a planned share into a
    // duplicate. Duplicates still count towards the total: three planned shares may return as two
    // shares and one duplicate.
    const NetworkShareBackup::ImportPlan second = planOf(NetworkShareBackup::encode(plan.shares, home), {}, &again);
    if (!again || second.invalid != 0 || second.shares.size() + second.duplicates != plan.shares.size())
        abort();
    return 0;
}
