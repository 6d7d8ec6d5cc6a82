#pragma once

#include <QObject>
#include <functional>
#include <optional>

namespace larkspire {

/// Whether the application has Full Disk Access, as the last probe found.
/// Absent until a probe reports, and for good inside an app sandbox.
class FullDiskAccessStatus : public QObject {
    Q_OBJECT
public:
    using Probe = std::function<bool()>;

    /// `probe` runs off the main thread; empty: `FullDiskAccessChecker::currentlyGranted`.
    explicit FullDiskAccessStatus(Probe probe = {}, QObject *parent = nullptr);

    std::optional<bool> granted() const { return m_granted; }
    /// True when the process runs in an app sandbox ("APP_SANDBOX_CONTAINER_ID" set).
    static bool isSandboxed();

    /// Starts one probe and returns at once; `granted` changes later on the main thread.
    void refresh();

Q_SIGNALS:
    /// Every probe publishes, even when the value did not change.
    void grantedChanged();

private:
    Probe m_probe;
    std::optional<bool> m_granted;
};

} // namespace larkspire
