/*
 * Turns a saved share and its possible mount point into a self-contained snapshot and its bus
 * form.
 */
#include "Intents/NetworkShareEntity.h"

namespace larkspire {

NetworkShareEntity::NetworkShareEntity(const NetworkShare &share, const std::optional<QString> &mountPoint)
    : id(share.id), name(share.name), server(share.server)
{
    // The parameter hides the member, hence this->. A text of blanks only leaves the member
    // absent, and so isMounted false.
    if (mountPoint) {
        const QString trimmed = mountPoint->trimmed();
        if (!trimmed.isEmpty())
            this->mountPoint = trimmed;
    }
    isMounted = this->mountPoint.has_value();
}

QVariantMap NetworkShareEntity::toVariantMap() const
{
    QVariantMap map{{QStringLiteral("id"), id.toString(QUuid::WithoutBraces)},
                    {QStringLiteral("title"), name},
                    {QStringLiteral("subtitle"), server},
                    {QStringLiteral("isMounted"), isMounted}};
    // The key is left out when not mounted, so readers must test for it.
    if (mountPoint)
        map.insert(QStringLiteral("mountPoint"), *mountPoint);
    return map;
}

} // namespace larkspire
