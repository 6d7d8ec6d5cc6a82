// Property-list decoding of a tool's answer, and the disk list built from it;
// XML is read by both the own reader and libplist's, which must agree.
#include "Managers/DiskListParser.h"
#include "Utilities/PropertyList.h"

#include <QCoreApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace larkspire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The own XML reader answers as libplist's did (or both fail), apart from
    // the differences it is built to have.
    if (const auto difference = PropertyList::xmlReadersDiffer(bytes)) {
        qWarning("XML readers differ: %s", qPrintable(*difference));
        abort();
    }
    (void)PropertyList::parse(bytes);
    QString error;
    const auto value = PropertyList::parseCommandOutput(bytes, &error);
    // The disk list read straight from the bytes holds what the tree holds.
    QString listingError;
    const auto listing = DiskListParser::Listing::decode(bytes, &listingError);
    if (listing.has_value() != value.has_value() || (!value && listingError != error)
        || (value && *listing != DiskListParser::Listing::from(*value))) {
        qWarning("the listing decoded from the bytes differs from the one read from the tree");
        abort();
    }
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return 0;
    const QVariantMap top = value->toMap();
    QList<QVariantMap> entries;
    for (const QVariant &entry : top.value(QStringLiteral("AllDisksAndPartitions")).toList())
        entries.append(entry.toMap());
    // The whole-disk answers of the same document stand in for `diskutil info`.
    QHash<QString, QVariantMap> info;
    for (auto it = top.cbegin(); it != top.cend(); ++it) {
        if (it->typeId() == QMetaType::QVariantMap)
            info.insert(it.key(), it->toMap());
    }
    DiskListParser parser;
    parser.showInternalDisks = size % 2 == 0;
    DiskListParser::UsagePass usage;
    (void)parser.buildDisks(entries, info, {}, {}, usage);
    if (!usage.pendingMountPoints.isEmpty()) {
        QHash<QString, FileSystemUsage::Outcome> outcomes;
        qint64 n = qint64(size) * 0x7fffffffffffLL;
        for (const QString &path : usage.pendingMountPoints)
            outcomes.insert(path, FileSystemUsage::Outcome::usage(n, -n));
        usage.outcomes = outcomes;
        (void)parser.buildDisks(entries, info, {}, {}, usage);
    }
    // What we write must read back.
    (void)PropertyList::parse(PropertyList::toBinary(*value));
    return 0;
}
