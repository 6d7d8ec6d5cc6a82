// The mount-table reader: mountinfo text into rows, rows into entries and shares.
#include "Models/MountEntry.h"
#include "Platform/Linux/LinuxMountTableSource.h"
#include "Utilities/MountTable.h"

#include <cstddef>
#include <cstdint>

using namespace larkspire;

// No result is checked here, so a finding is a crash or a sanitizer report inside the parser or
// the three readers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The explicit size keeps zero bytes as input instead of ending the text there.
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<MountEntry> entries;
    for (const MountTableSource::Row &row : LinuxMountTableSource::parse(bytes)) {
        // One entry per row, in row order, with duplicates kept.
        entries.append(MountEntry{MountTable::string(row.source), MountTable::string(row.mountPoint),
                                  MountTable::string(row.fileSystemType), row.isReadOnly});
    }
    (void)MountTable::readOnlyMountPoints(entries);
    (void)MountTable::fileSystemTypes(entries);
    (void)MountTable::networkShares(entries);
    return 0;
}
