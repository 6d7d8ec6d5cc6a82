#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace larkspire {

/// An error of the /etc/fstab rules, the writer or the file access. The rules
/// and the writer raise errors of the application's own domain "Larkspire";
/// reading the file can fail with an error of the file domain.
struct FstabError {
    /// 1 conflict with an entry the system does not manage, 2 privileged command
    /// refused or failed, 3 file changed during the update, 4 administrator prompt
    /// cancelled, 5 unsafe field or internal inconsistency, 6 staged copy changed
    /// before use, 7 file system not allowed.
    int code = 5;
    QString localizedDescription;
    QString domain = larkspireDomain();

    static constexpr int conflict = 1;
    static constexpr int privilegedCommandFailed = 2;
    static constexpr int fileChanged = 3;
    static constexpr int adminPromptCancelled = 4;
    static constexpr int systemError = 5;
    static constexpr int stagedFileChanged = 6;
    static constexpr int unsupportedFileSystem = 7;

    static QString larkspireDomain() { return QStringLiteral("Larkspire"); }
    /// The domain of errors reading a file (the code is the system's error number).
    static QString fileDomain() { return QStringLiteral("File"); }

    /// True for the given code of the application's own domain.
    bool is(int larkspireCode) const { return domain == larkspireDomain() && code == larkspireCode; }

    friend bool operator==(const FstabError &, const FstabError &) = default;
};

/// A value or the error that kept it from being made.
template <typename T>
class FstabResult {
public:
    FstabResult(T value) : m_value(std::move(value)) {}
    FstabResult(FstabError error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    const T &value() const { return *m_value; }
    /// Meaningful only when `ok()` is false.
    const FstabError &error() const { return m_error; }

private:
    std::optional<T> m_value;
    FstabError m_error;
};

} // namespace larkspire
