#pragma once

#include "Platform/ProcessOutputFile.h"

#include <mutex>

namespace larkspire {

/// An output file held open by descriptor, so the child gets the very file that
/// was created and the runner reads it back without going through its path.
class PosixOutputFile final : public ProcessOutputFile {
public:
    /// Takes ownership of `descriptor`.
    PosixOutputFile(QString path, int descriptor);
    ~PosixOutputFile() override;
    PosixOutputFile(const PosixOutputFile &) = delete;
    PosixOutputFile &operator=(const PosixOutputFile &) = delete;

    /// Creates `path` with O_CREAT | O_EXCL | O_NOFOLLOW, mode 0600.
    static std::unique_ptr<PosixOutputFile> create(const QString &path, QString *error);

    QString path() const override { return m_path; }
    QByteArray readAll() override;
    void close() override;
    /// The open descriptor, -1 once closed.
    int descriptor() const;

private:
    QString m_path;
    mutable std::mutex m_mutex;
    int m_descriptor;
};

} // namespace larkspire
