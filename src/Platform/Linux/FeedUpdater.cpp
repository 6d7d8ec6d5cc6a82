#include "Platform/Linux/FeedUpdater.h"

#include "Platform/UserDefaults.h"
#include "Utilities/Log.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace larkspire {
namespace {

std::optional<QList<qint64>> versionParts(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    QList<qint64> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        if (!ok || n < 0 || part.isEmpty() || !part.at(0).isDigit())
            return std::nullopt;
        numbers.append(n);
    }
    return numbers;
}

} // namespace

const QString FeedUpdater::automaticChecksKey = QStringLiteral("automaticallyChecksForUpdates");
const QString FeedUpdater::lastCheckKey = QStringLiteral("lastUpdateCheckTime");

FeedUpdater::FeedUpdater(Options options, QObject *parent)
    : Updater(parent)
    , m_options(std::move(options))
{
    if (!m_options.now)
        m_options.now = [] { return QDateTime::currentDateTimeUtc(); };
    if (automaticallyChecksForUpdates())
        scheduleNextCheck();
}

FeedUpdater::~FeedUpdater()
{
    if (m_nextCheck)
        m_nextCheck->invalidate();
    if (m_reply)
        m_reply->abort();
}

bool FeedUpdater::canCheckForUpdates() const { return m_options.feedURL.isValid() && !m_reply; }

bool FeedUpdater::automaticallyChecksForUpdates() const
{
    return m_options.defaults && m_options.defaults->boolValue(automaticChecksKey, false);
}

void FeedUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    if (!m_options.defaults)
        return;
    m_options.defaults->setValue(automaticChecksKey, enabled);
    if (m_nextCheck)
        m_nextCheck->invalidate();
    m_nextCheck.reset();
    if (enabled)
        scheduleNextCheck();
}

void FeedUpdater::checkForUpdates() { startCheck(true); }

std::optional<int> FeedUpdater::compareVersions(const QString &a, const QString &b)
{
    auto left = versionParts(a);
    auto right = versionParts(b);
    if (!left || !right)
        return std::nullopt;
    const qsizetype n = std::max(left->size(), right->size());
    left->resize(n, 0);
    right->resize(n, 0);
    for (qsizetype i = 0; i < n; ++i) {
        if (left->at(i) != right->at(i))
            return left->at(i) < right->at(i) ? -1 : 1;
    }
    return 0;
}

bool FeedUpdater::isAllowedFeed(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    // Plain HTTP only where nothing crosses a network.
    return url.scheme() == QLatin1String("http") && QHostAddress(url.host()).isLoopback();
}

void FeedUpdater::scheduleNextCheck()
{
    if (!m_options.scheduler || m_options.feedURL.isEmpty())
        return;
    m_nextCheck = m_options.scheduler->schedule(nextCheckDelay(), [this] {
        m_nextCheck.reset();
        startCheck(false);
        if (automaticallyChecksForUpdates())
            scheduleNextCheck();
    });
}

int FeedUpdater::nextCheckDelay() const
{
    const qint64 interval = m_options.checkIntervalMs;
    const qint64 soonest = std::min<qint64>(m_options.dueCheckDelayMs, interval);
    bool known = false;
    const double last = m_options.defaults ? m_options.defaults->value(lastCheckKey).toDouble(&known) : 0;
    if (!known)
        return int(soonest);
    const qint64 sinceLast = m_options.now().toMSecsSinceEpoch() - qint64(last * 1000);
    // A clock set back makes the last check lie ahead: count a whole interval from now.
    if (sinceLast < 0)
        return int(interval);
    return int(std::clamp(interval - sinceLast, soonest, interval));
}

void FeedUpdater::setChecking(bool checking)
{
    Q_UNUSED(checking);
    Q_EMIT canCheckForUpdatesChanged(canCheckForUpdates());
}

void FeedUpdater::startCheck(bool userInitiated)
{
    if (!canCheckForUpdates())
        return;
    if (!isAllowedFeed(m_options.feedURL)) {
        Log::app().error("Update feed refused: %{public}s", {m_options.feedURL.toString()});
        if (userInitiated && m_options.presenter)
            m_options.presenter({CheckResult::Kind::failed, {}, tr("The update feed is not a secure address.")});
        return;
    }
    QNetworkRequest request(m_options.feedURL);
    request.setTransferTimeout(m_options.timeoutMs);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    m_oversized = false;
    if (m_options.defaults)
        m_options.defaults->setValue(lastCheckKey, double(m_options.now().toMSecsSinceEpoch()) / 1000.0);
    if (!m_network) {
        // Made for the first check only: most starts never check (no feed, or
        // checks turned off), and an idle network manager stays resident.
        m_network = std::make_unique<QNetworkAccessManager>();
        // Nothing is cached or stored: every check reads the feed afresh.
        m_network->setCache(nullptr);
        m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    m_reply = m_network->get(request);
    QNetworkReply *reply = m_reply;
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        // Only to another https address, never down to plain HTTP.
        if (target.scheme() != QLatin1String("https"))
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [this, reply](qint64 received, qint64 total) {
        if (received > m_options.maxFeedBytes || total > m_options.maxFeedBytes) {
            m_oversized = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, userInitiated] { finishCheck(reply, userInitiated); });
    setChecking(true);
}

FeedUpdater::CheckResult FeedUpdater::evaluate(const QByteArray &body, const QString &currentVersion,
                                                const QUrl &feedURL)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    const QJsonObject feed = document.object();
    const QString version = feed.value(QStringLiteral("version")).toString();
    const QUrl page(feed.value(QStringLiteral("releasePage")).toString(), QUrl::StrictMode);
    if (error.error != QJsonParseError::NoError || !document.isObject() || version.isEmpty())
        return {CheckResult::Kind::failed, {}, tr("The update feed could not be read.")};
    const std::optional<int> order = compareVersions(version, currentVersion);
    if (!order)
        return {CheckResult::Kind::failed, {}, tr("The update feed names no valid version.")};
    if (*order <= 0)
        return {CheckResult::Kind::upToDate, {}, {}};
    if (!page.isValid() || page.scheme() != QLatin1String("https")
        || page.host().compare(feedURL.host(), Qt::CaseInsensitive) != 0)
        return {CheckResult::Kind::failed, {}, tr("The update feed names no release page on its own secure site.")};
    return {CheckResult::Kind::updateAvailable, {version, page}, {}};
}

void FeedUpdater::finishCheck(QNetworkReply *reply, bool userInitiated)
{
    reply->deleteLater();
    m_reply.clear();
    CheckResult result;
    if (m_oversized) {
        result = {CheckResult::Kind::failed, {}, tr("The update feed is too large.")};
    } else if (reply->error() != QNetworkReply::NoError) {
        result = {CheckResult::Kind::failed, {}, reply->errorString()};
    } else {
        // Read once more against the cap: a reply without progress reports.
        const QByteArray body = reply->read(m_options.maxFeedBytes + 1);
        result = body.size() > m_options.maxFeedBytes
            ? CheckResult{CheckResult::Kind::failed, {}, tr("The update feed is too large.")}
            : evaluate(body, m_options.currentVersion, m_options.feedURL);
    }
    setChecking(false);

    if (result.kind == CheckResult::Kind::failed)
        Log::app().error("Update check failed: %{public}s", {result.message});

    if (!userInitiated) {
        if (result.kind != CheckResult::Kind::updateAvailable)
            return;
        const bool handle = !m_delegate || !m_delegate->supportsGentleScheduledUpdateReminders()
            || m_delegate->shouldHandleShowingScheduledUpdate(result.update, false);
        if (m_delegate)
            m_delegate->willHandleShowingUpdate(handle, result.update, false);
        if (!handle)
            return; // a quiet reminder: the session stays open until the user looks
    } else if (m_delegate && result.kind == CheckResult::Kind::updateAvailable) {
        m_delegate->willHandleShowingUpdate(true, result.update, true);
    }

    const bool view = m_options.presenter && m_options.presenter(result);
    if (view && result.kind == CheckResult::Kind::updateAvailable) {
        if (m_delegate)
            m_delegate->didReceiveUserAttention(result.update);
        if (m_options.openURL)
            m_options.openURL(result.update.releasePage);
    }
    if (m_delegate)
        m_delegate->willFinishUpdateSession();
}

} // namespace larkspire
