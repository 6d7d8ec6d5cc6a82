// The update feed's JSON: an update is only ever offered with a newer version
// and a release page on https at the feed's own host, and the version order is
// the same read either way round.
#include "Platform/Linux/FeedUpdater.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace larkspire;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QUrl feed(QStringLiteral("https://updates.example.org/larkspire/feed.json"));
    static const QString current = QStringLiteral("2.4.1");

    const FeedUpdater::CheckResult result = FeedUpdater::evaluate(body, current, feed);
    if (result.kind == FeedUpdater::CheckResult::Kind::updateAvailable) {
        const QUrl &page = result.update.releasePage;
        if (page.scheme() != QLatin1String("https") || page.host().compare(feed.host(), Qt::CaseInsensitive) != 0)
            abort();
        const std::optional<int> order = FeedUpdater::compareVersions(result.update.displayVersion, current);
        if (!order || *order <= 0)
            abort();
    } else if (result.kind == FeedUpdater::CheckResult::Kind::failed && result.message.isEmpty()) {
        abort();
    }

    // Whatever version text the feed holds, compared with the build's and with itself.
    const QString version =
        QJsonDocument::fromJson(body).object().value(QStringLiteral("version")).toString(QString::fromUtf8(body));
    const std::optional<int> forward = FeedUpdater::compareVersions(version, current);
    const std::optional<int> backward = FeedUpdater::compareVersions(current, version);
    if (forward.has_value() != backward.has_value() || (forward && *forward != -*backward))
        abort();
    if (forward && FeedUpdater::compareVersions(version, version) != 0)
        abort();
    return 0;
}
