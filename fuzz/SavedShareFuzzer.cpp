// Saved-share decoding and server-text cleaning: no password piece survives a
// cleaning, what says "carries a password" agrees with what takes it out, and
// no mount_nfs argument besides "-o" starts with "-".
#include "Managers/NetworkMountPlan.h"
#include "Models/NetworkShare.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace larkspire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // 1. The input as a saved share record (or a list of them).
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    QJsonArray records = document.isArray() ? document.array() : QJsonArray{document.object()};
    for (const QJsonValue &record : records) {
        const auto share = NetworkShare::fromJson(record);
        if (!share)
            continue;
        // What the store writes reads back as the same share.
        const QJsonDocument written = QJsonDocument::fromJson(share->toJson().toJson());
        if (!written.isObject() || NetworkShare::fromJson(written.object()) != share)
            abort();
        // The share as stored carries no password in any text, and only a
        // share that carried one is changed.
        const NetworkShare safe = share->withoutServerPassword();
        if (NetworkShare::serverCarriesPassword(safe.server) || NetworkShare::sharePathCarriesPassword(safe.sharePath)
            || NetworkShare::nameCarriesPassword(safe.name))
            abort();
        const bool carried = NetworkShare::serverCarriesPassword(share->server)
                             || NetworkShare::sharePathCarriesPassword(share->sharePath)
                             || NetworkShare::nameCarriesPassword(share->name);
        if (carried == (safe == *share))
            abort();
        (void)NetworkMountPlan::mountFolderNameProblem(*share);
        if (NetworkMountPlan::nfsServerProblem(*share))
            continue;
        const QStringList arguments = NetworkMountPlan::nfsArguments(*share, QStringLiteral("/Users/a/larkspire/x"));
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            if (arguments[i].startsWith(u'-'))
                abort();
        }
    }

    // 2. The input as a typed share path: whatever is kept carries no password.
    const QString text = QString::fromUtf8(bytes);
    if (NetworkShare::sharePathCarriesPassword(NetworkShare::cleanedSharePathInput(text)))
        abort();

    // 3. The input as the password of a typed server text: "prefix|password|tail".
    const QStringList parts = text.split(u'|');
    if (parts.size() != 3)
        return 0;
    const QString &password = parts[1];
    if (password.size() < 3 || password.trimmed() != password)
        return 0;
    const QString &prefix = parts[0];
    const QString &tail = parts[2];
    // The user name and the server are kept: a password that their joins with
    // the prefix or tail already spell is no finding.
    if ((prefix + QStringLiteral("alice")).contains(password) || (QStringLiteral("nas.local") + tail).contains(password)
        || QStringLiteral("alice@nas.local").contains(password))
        return 0;
    const QString input = prefix + QStringLiteral("alice:") + password + QStringLiteral("@nas.local") + tail;
    const auto cleaned = NetworkShare::cleanedServerInput(input);
    for (const QString &kept : {cleaned.server, cleaned.sharePath, cleaned.username}) {
        if (kept.contains(password))
            abort();
    }
    if (NetworkShare::sharePathCarriesPassword(cleaned.sharePath) || NetworkShare::serverCarriesPassword(cleaned.server))
        abort();
    return 0;
}
