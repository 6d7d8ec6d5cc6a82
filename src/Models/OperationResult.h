#pragma once

#include "Models/DiskOperationError.h"
#include "Models/MountFailure.h"

#include <QString>
#include <functional>
#include <optional>
#include <variant>

namespace larkspire {

/// What a single-volume or single-disk operation hands its completion: success
/// without a value, or the failure (a `MountFailure` for mounts and unmounts, a
/// `DiskOperationError` for ejects and for an unmount that detached a disk image).
class OperationResult {
public:
    using Error = std::variant<MountFailure, DiskOperationError>;

    static OperationResult success() { return OperationResult(); }
    static OperationResult failure(MountFailure error) { return OperationResult(Error(std::move(error))); }
    static OperationResult failure(DiskOperationError error) { return OperationResult(Error(std::move(error))); }

    bool isSuccess() const { return !m_error.has_value(); }
    const std::optional<Error> &error() const { return m_error; }
    /// The failure's user-facing description; empty on success.
    QString errorMessage() const
    {
        if (!m_error)
            return {};
        return std::visit([](const auto &e) { return e.message; }, *m_error);
    }

    friend bool operator==(const OperationResult &, const OperationResult &) = default;

private:
    OperationResult() = default;
    explicit OperationResult(Error error) : m_error(std::move(error)) {}

    std::optional<Error> m_error;
};

/// The optional completion of a single-volume or single-disk operation: called
/// on the main thread, at most once.
using OperationCompletion = std::function<void(const OperationResult &)>;

} // namespace larkspire
