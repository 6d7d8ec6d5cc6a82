#pragma once

#include <QByteArray>
#include <QString>

namespace larkspire {

/// A file, created by a ProcessLauncher, that a child writes its output into.
class ProcessOutputFile {
public:
    virtual ~ProcessOutputFile() = default;

    virtual QString path() const = 0;
    /// The whole content from the start of the file; empty when it cannot be
    /// read or the file was closed.
    virtual QByteArray readAll() = 0;
    /// Releases the open file; the file itself stays until it is removed.
    virtual void close() = 0;
};

} // namespace larkspire
