// The texts a caller of the automation endpoint passes: volume identifiers and
// share UUIDs, alone ("s") or as a list ("as"), resolved against a disk list
// and the saved shares. A name of any text survives its own identifier.
#include "Intents/NetworkShareEntity.h"
#include "Intents/NetworkShareQuery.h"
#include "Intents/VolumeEntity.h"
#include "Intents/VolumeIntentPlanner.h"
#include "Intents/VolumeQuery.h"
#include "Utilities/UUIDText.h"

#include <QByteArray>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace larkspire;

namespace {

// An unmounted volume keeps its mount point unset; a mounted "Photos" gets /Volumes/Photos.
Volume volume(const QString &id, const QString &device, const QString &name, bool mounted)
{
    Volume v;
    v.id = id;
    v.deviceIdentifier = device;
    v.name = name;
    v.isMounted = mounted;
    if (mounted)
        v.mountPoint = QStringLiteral("/Volumes/") + name;
    return v;
}

// The fixed neighbours are chosen to be easily confused: two names that differ only in case, a
// volume whose id is just its device identifier, and a disk image with a lower-case UUID and a
// colon in its name. The volume under test joins the stick as its last partition.
QList<PhysicalDisk> disksWith(const Volume &named)
{
    PhysicalDisk stick;
    stick.id = QStringLiteral("disk4");
    stick.connectionType = QStringLiteral("USB");
    stick.partitions = {volume(QStringLiteral("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"), QStringLiteral("disk4s1"),
                               QStringLiteral("Photos"), true),
                        volume(QStringLiteral("disk4s2"), QStringLiteral("disk4s2"), QStringLiteral("photos"), false),
                        named};
    PhysicalDisk image;
    image.id = QStringLiteral("disk6");
    image.type = PhysicalDiskType::diskImage;
    image.partitions = {volume(QStringLiteral("b7e1c2d3-0000-4000-8000-00000000abcd"), QStringLiteral("disk6s1"),
                               QStringLiteral("Install: Tools"), true)};
    return {stick, image};
}

} // namespace

// The bytes "a", NUL, "b" give the texts "a" and "b". Empty input still splits into one empty
// text, so taking the first text below is valid for any input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A bus text holds no NUL: the input's NULs separate the texts of a list.
    const QStringList texts = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(QChar(0));

    // The first text as the name of a volume on the list: its identifier finds it.
    const Volume named = volume(QStringLiteral("5F0E1D2C-3B4A-4958-8776-655443322110"), QStringLiteral("disk4s3"),
                                texts.first(), false);
    const QList<PhysicalDisk> disks = disksWith(named);
    const QList<Volume> current = VolumeIntentPlanner::candidates(disks, {});
    // The name may itself hold colons, the character that also ends the UUID in an identifier, so
    // both parts must come back exactly as they went in.
    const VolumeIntentPlanner::Reference own(VolumeIntentPlanner::identifier(named));
    if (own.name != named.name || own.volumeUUID != named.id)
        abort();
    const VolumeIntentPlanner::Match ownMatch = VolumeIntentPlanner::match(own, current);
    const auto *found = std::get_if<VolumeIntentPlanner::Found>(&ownMatch);
    // The device identifier is compared because names can collide: the input "Photos" gives this
    // volume the name of disk4s1, and only disk4s3 is the right answer.
    if (!found || found->volume.deviceIdentifier != named.deviceIdentifier)
        abort();

    // Every text as a single argument.
    for (const QString &text : texts) {
        const VolumeIntentPlanner::Reference reference(text);
        // A UUID may only come from text that spells it after the prefix. The comparison is
        // case-sensitive, so a UUID whose case was changed while parsing fails here too.
        if (reference.volumeUUID && !text.startsWith(QStringLiteral("volume-uuid:") + *reference.volumeUUID + u':'))
            abort();
        const VolumeIntentPlanner::Match match = VolumeIntentPlanner::match(reference, current);
        // Finding nothing is a valid outcome for arbitrary text, but a hit has to be one of the
        // candidates passed in.
        if (const auto *hit = std::get_if<VolumeIntentPlanner::Found>(&match)) {
            if (!current.contains(hit->volume))
                abort();
        }
        (void)VolumeIntentPlanner::ejectPlan(reference, disks, {});
        const VolumeEntity placeholder = VolumeEntity::placeholder(text);
        (void)placeholder.title();
        (void)placeholder.toVariantMap();
        NetworkShare share;
        // Text that is not a UUID leaves the default id in place, and the entity is still built
        // and converted.
        if (const std::optional<QUuid> uuid = UUIDText::parse(text))
            share.id = *uuid;
        (void)NetworkShareEntity(share, std::nullopt).toVariantMap();
    }

    // All texts as one list argument.
    const QList<VolumeEntity> entities = VolumeQuery::entities(texts, current);
    // Each text yields one entity, even when it is repeated or matches no volume.
    if (entities.size() != texts.size())
        abort();
    for (qsizetype i = 0; i < entities.size(); ++i) {
        // Entities keep the order of the texts, and each carries its text unchanged as its id.
        if (entities[i].id != texts[i])
            abort();
        (void)entities[i].toVariantMap();
    }
    NetworkShare saved;
    saved.id = QUuid(QStringLiteral("{6D3C1B2A-1111-4222-8333-944455556666}"));
    saved.name = QStringLiteral("Media");
    saved.server = QStringLiteral("nas.local");
    saved.sharePath = QStringLiteral("Media");
    const QList<NetworkShareEntity> all = NetworkShareQuery::entityList({saved}, {});
    QList<QUuid> identifiers;
    // Texts that do not parse are dropped, so this list may be shorter than `texts`, or empty.
    for (const QString &text : texts) {
        if (const std::optional<QUuid> uuid = UUIDText::parse(text))
            identifiers.append(*uuid);
    }
    const QList<NetworkShareEntity> picked = NetworkShareQuery::entities(identifiers, all);
    // The same UUID passed twice must not pick more entities than exist, and a single pick is only
    // right if the saved share's id was among those asked for.
    if (picked.size() > all.size() || (picked.size() == 1 && !identifiers.contains(saved.id)))
        abort();
    return 0;
}
