#include "Managers/MountApprovalDecision.h"

namespace larkspire {
namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// Blanks at both ends go; a line break stays and makes the text no protocol name.
QString trimmedApprovalText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].isSpace() && !isLineBreak(text[begin]))
        ++begin;
    while (end > begin && text[end - 1].isSpace() && !isLineBreak(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

const char *reasonName(MountApprovalDecision::AllowReason reason)
{
    switch (reason) {
    case MountApprovalDecision::AllowReason::diskImage:
        return "diskImage";
    case MountApprovalDecision::AllowReason::approvedByLarkspire:
        return "approvedByLarkspire";
    case MountApprovalDecision::AllowReason::requestedMount:
        return "requestedMount";
    case MountApprovalDecision::AllowReason::notBlocked:
        return "notBlocked";
    }
    return "?";
}

} // namespace

QString MountApprovalDecision::description() const
{
    if (m_allowed)
        return QStringLiteral("allow(%1)").arg(QLatin1String(reasonName(m_reason)));
    if (m_heldForSleep)
        return QStringLiteral("dissent(heldForSleep)");
    return m_blockedByList ? QStringLiteral("dissent(blockedByList: true)")
                           : QStringLiteral("dissent(blockedByList: false)");
}

MountApprovalDecision MountApprovalDecision::decide(const Input &input)
{
    // From the will-sleep to the wake nothing new mounts, a disk image
    // neither: it would stay mounted through the sleep that the unmount
    // before it is to leave without mounts. Only a mount the application
    // announced passes: the application holds its own new mounts back until
    // wake, so this one was under way already, and the sleep unmount waits
    // for it and takes it down with the rest.
    if (input.isSleepHeld) {
        if (input.consumeApproval && input.consumeApproval())
            return allow(AllowReason::approvedByLarkspire);
        return dissentForSleep();
    }
    if (input.isDiskImage)
        return allow(AllowReason::diskImage);
    // An announced mount passes every rule, also with requested mounts off.
    if (input.consumeApproval && input.consumeApproval())
        return allow(AllowReason::approvedByLarkspire);

    // The protocol may cost a registry read: only when USB blocking is on.
    bool blockedAsUSB = false;
    if (input.blockUSBAutoMount && input.busProtocol) {
        const std::optional<QString> protocol = input.busProtocol();
        blockedAsUSB = protocol && isUSBOrSDProtocol(*protocol);
    }

    bool blockedByList = false;
    if (input.volumeUUID) {
        const bool duplicate = input.isDuplicateUUID && input.isDuplicateUUID();
        if (const auto key = blockedVolumeID(input.volumeUUID, input.diskUUID, duplicate))
            blockedByList = input.isBlockedVolumeID && input.isBlockedVolumeID(*key);
    }

    if (!blockedAsUSB && !blockedByList)
        return allow(AllowReason::notBlocked);
    if (input.allowRequestedMounts && input.isAutomaticMount && !input.isAutomaticMount())
        return allow(AllowReason::requestedMount);
    return dissent(blockedByList);
}

bool MountApprovalDecision::isUSBOrSDProtocol(const QString &protocol)
{
    const QString name = trimmedApprovalText(protocol);
    return name.compare(QLatin1String("USB"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("SD"), Qt::CaseInsensitive) == 0
           || name.compare(QLatin1String("Secure Digital"), Qt::CaseInsensitive) == 0;
}

std::optional<QString> MountApprovalDecision::blockedVolumeID(const std::optional<QString> &volumeUUID,
                                                              const std::optional<QString> &diskUUID,
                                                              bool isDuplicateUUID)
{
    if (!volumeUUID || isDuplicateUUID)
        return std::nullopt;
    return diskUUID.value_or(QStringLiteral("NONE")) + u'-' + *volumeUUID;
}

} // namespace larkspire
