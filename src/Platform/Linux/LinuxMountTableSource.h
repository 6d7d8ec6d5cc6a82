#pragma once

#include "Platform/MountTableSource.h"

#include <QList>
#include <QString>

namespace larkspire {

/// The mount table of this process's mount namespace, from /proc/self/mountinfo.
/// Reading it asks only the kernel, never a mounted file system. Linux type names
/// of network file systems are given their macOS names (cifs and smb3: smbfs;
/// nfs4: nfs; davfs and fuse.davfs2: webdav), other types are kept.
class LinuxMountTableSource final : public MountTableSource {
public:
    /// `mountInfoPath` empty: /proc/self/mountinfo.
    explicit LinuxMountTableSource(QString mountInfoPath = {});

    int count() override;
    int read(std::span<Row> buffer) override;

    /// The rows of a mountinfo text in its order; lines that do not have the
    /// mountinfo shape are skipped. Octal escapes ("\040") are decoded.
    static QList<Row> parse(const QByteArray &mountInfo);

private:
    /// Absent when the file cannot be read.
    std::optional<QList<Row>> load() const;

    QString m_path;
};

} // namespace larkspire
