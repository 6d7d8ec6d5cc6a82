// Saved-share decoding and the cleaning of every text a share carries (server,
// user name, path, name), typed plain or percent-encoded: no password piece
// survives a cleaning, what says "carries a password" agrees with what takes
// it out, and no mount_nfs argument besides "-o" starts with "-".
#include "Managers/NetworkMountPlan.h"
#include "Models/NetworkShare.h"
#include "Models/SharePasswordText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>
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
            || NetworkShare::nameCarriesPassword(safe.name) || NetworkShare::usernameCarriesPassword(safe.username))
            abort();
        const bool carried = NetworkShare::serverCarriesPassword(share->server)
                             || NetworkShare::sharePathCarriesPassword(share->sharePath)
                             || NetworkShare::nameCarriesPassword(share->name)
                             || NetworkShare::usernameCarriesPassword(share->username);
        if (carried == (safe == *share))
            abort();
        // Cleaning again changes nothing more.
        if (safe.withoutServerPassword() != safe)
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

    // 2. The input as a typed share path or user name: whatever is kept
    // carries no password, encoded or not; cleaning it again changes nothing.
    // Its label, shown again, hides nothing more.
    const QString text = QString::fromUtf8(bytes);
    const QString cleanedPath = NetworkShare::cleanedSharePathInput(text);
    if (NetworkShare::sharePathCarriesPassword(cleanedPath) || NetworkShare::cleanedSharePathInput(cleanedPath) != cleanedPath)
        abort();
    const QString shown = SharePasswordText::shownText(text);
    if (SharePasswordText::shownText(shown) != shown)
        abort();
    if (NetworkShare::usernameCarriesPassword(NetworkShare::cleanedUsernameInput(text)))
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
    // Typed plain, and with ":", "@" and the password percent-encoded. The
    // kept user name is decoded: a prefix with an escape of its own may spell
    // the password there, which is no finding. A prefix with an "@" of its own
    // ends the user info there: "alice:" then belongs to the server, and the
    // password to the path, as typed.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(password));
    if (prefix.contains(u'%') || prefix.contains(u'@') || (prefix + QStringLiteral("CORP;alice")).contains(encoded)
        || (QStringLiteral("nas.local") + tail).contains(encoded) || QStringLiteral("CORP;alice").contains(password))
        return 0;
    const QStringList inputs{prefix + QStringLiteral("alice:") + password + QStringLiteral("@nas.local") + tail,
                             prefix + QStringLiteral("alice%3A") + encoded + QStringLiteral("%40nas.local") + tail};
    // A "/" in the prefix past its address prefix puts the user info in the
    // path after a server ("x/alice:pw@nas"): the user's text, kept as typed.
    QString head = prefix.trimmed();
    if (head.startsWith(QLatin1String("\\\\")))
        head.replace(u'\\', u'/');
    const bool userInfoAtHead = !head.mid(SharePasswordText::prefixLength(head)).contains(u'/');
    const QStringList masked{prefix + QStringLiteral("alice:***@nas.local") + tail,
                             prefix + QStringLiteral("alice%3A***%40nas.local") + tail};
    for (qsizetype k = 0; k < inputs.size(); ++k) {
        const QString &input = inputs.at(k);
        const auto cleaned = NetworkShare::cleanedServerInput(input);
        if (userInfoAtHead) {
            for (const QString &kept : {cleaned.server, cleaned.sharePath, cleaned.username}) {
                if (kept.contains(password) || kept.contains(encoded))
                    abort();
            }
        }
        if (NetworkShare::sharePathCarriesPassword(cleaned.sharePath)
            || NetworkShare::serverCarriesPassword(cleaned.server)
            || NetworkShare::usernameCarriesPassword(cleaned.username))
            abort();
        // Its label hides the password wherever it stands, unless the reading
        // takes it for the host and path (which it then keeps) or the masked
        // form spells it.
        // A "/" in a password ends the address there for a label, which reads
        // the text decoded: what follows is taken for a path.
        if (password.contains(u'/') || password.contains(u'\\'))
            continue;
        const QString label = SharePasswordText::shownText(input);
        const QString keptForm = u'@' + cleaned.server + u'/' + cleaned.sharePath;
        if ((label.contains(password) || label.contains(encoded)) && !keptForm.contains(password)
            && !masked.at(k).contains(password) && !masked.at(k).contains(encoded))
            abort();
    }
    // 4. The password typed into the user-name field after the name, plain or
    // encoded, with or without a host after it.
    if (prefix.contains(u':') || prefix.contains(u'@'))
        return 0;
    for (const QString &user : {QStringLiteral("alice:") + password + tail, QStringLiteral("alice%3A") + encoded + tail,
                                QStringLiteral("CORP;alice:") + password + QStringLiteral("@nas.local")}) {
        const QString kept = NetworkShare::cleanedUsernameInput(prefix + user);
        if (kept.contains(password) || kept.contains(encoded) || NetworkShare::usernameCarriesPassword(kept))
            abort();
    }
    return 0;
}
