#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace larkspire {

/// The answer to "may this volume be mounted?" while automatic-mount blocking
/// is active. Facts that cost something (a registry read) or change state
/// (consuming a one-shot approval) come in as functions and are evaluated only
/// when the fixed order of the rules reaches them.
class MountApprovalDecision {
public:
    enum class AllowReason {
        /// The volume belongs to a disk image.
        diskImage,
        /// The application announced this mount itself.
        approvedByLarkspire,
        /// Blocked, but asked for after the disk had appeared, and requested mounts are allowed.
        requestedMount,
        /// No blocking rule applies.
        notBlocked,
    };

    struct Input {
        /// The system is going to sleep or asleep (from its will-sleep to its
        /// wake): nothing new may mount until the wake.
        bool isSleepHeld = false;
        bool isDiskImage = false;
        /// Takes away a one-shot approval for this volume; true when there was one.
        std::function<bool()> consumeApproval;
        bool blockUSBAutoMount = false;
        /// The disk's bus protocol; may read the I/O registry.
        std::function<std::optional<QString>()> busProtocol;
        /// Upper-case, hyphenated.
        std::optional<QString> volumeUUID;
        /// The UUID of the disk's medium.
        std::optional<QString> diskUUID;
        /// Whether an identity key is in the user's list of blocked volumes.
        std::function<bool(const QString &key)> isBlockedVolumeID;
        /// Whether another listed volume shares this volume's UUID.
        std::function<bool()> isDuplicateUUID;
        bool allowRequestedMounts = false;
        /// Whether the mount comes within 15 seconds of the disk's first appearance.
        std::function<bool()> isAutomaticMount;
    };

    static MountApprovalDecision allow(AllowReason reason) { return MountApprovalDecision(reason); }
    static MountApprovalDecision dissent(bool blockedByList) { return MountApprovalDecision(blockedByList); }
    /// Refused only because the system is going to sleep: the disk is to be
    /// offered again after wake, by the rules of a disk that has just appeared.
    static MountApprovalDecision dissentForSleep()
    {
        MountApprovalDecision decision(false);
        decision.m_heldForSleep = true;
        return decision;
    }

    bool isAllowed() const { return m_allowed; }
    /// The reason of an `allow`; meaningless for a dissent.
    AllowReason reason() const { return m_reason; }
    /// For a dissent: the volume is in the list of blocked volumes (false: refused
    /// only as a USB or SD-card volume).
    bool blockedByList() const { return m_blockedByList; }
    /// For a dissent: refused because the system is going to sleep, whatever
    /// the blocking rules would say.
    bool heldForSleep() const { return m_heldForSleep; }

    friend bool operator==(const MountApprovalDecision &a, const MountApprovalDecision &b)
    {
        if (a.m_allowed != b.m_allowed)
            return false;
        if (a.m_allowed)
            return a.m_reason == b.m_reason;
        return a.m_blockedByList == b.m_blockedByList && a.m_heldForSleep == b.m_heldForSleep;
    }

    /// Readable form for logs and test failures, e.g. "allow(notBlocked)".
    QString description() const;

    /// Applies the rules in their order; see the implementation for the order.
    static MountApprovalDecision decide(const Input &input);
    /// "USB", "SD" or "Secure Digital", ignoring case and blanks (not line breaks) around it.
    static bool isUSBOrSDProtocol(const QString &protocol);
    /// The identity key of the saved volume lists: the disk UUID ("NONE" when
    /// absent), "-", the volume UUID. Absent without a volume UUID or when the
    /// UUID is shared.
    static std::optional<QString> blockedVolumeID(const std::optional<QString> &volumeUUID,
                                                  const std::optional<QString> &diskUUID, bool isDuplicateUUID);

private:
    explicit MountApprovalDecision(AllowReason reason) : m_allowed(true), m_reason(reason) {}
    explicit MountApprovalDecision(bool blockedByList) : m_allowed(false), m_blockedByList(blockedByList) {}

    bool m_allowed = true;
    AllowReason m_reason = AllowReason::notBlocked;
    bool m_blockedByList = false;
    bool m_heldForSleep = false;
};

} // namespace larkspire
