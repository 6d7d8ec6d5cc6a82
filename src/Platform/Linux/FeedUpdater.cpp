/*
 * Looks in a JSON feed for a newer release, on request or on a timer, and tells the presenter and
 * the delegate. startCheck vets the address, notes the time, opens the transport when first needed
 * and starts the read; finishCheck turns the reply into a result, with evaluate judging the body,
 * and report decides who hears of it. m_checking admits one read at a time, and the userInitiated
 * flag travels the whole way because scheduled checks stay silent unless they find an update.
 */
#include "Platform/Linux/FeedUpdater.h"

#include "Platform/Linux/FeedTransportModule.h"
#include "Platform/UserDefaults.h"
#include "Utilities/IPAddressText.h"
#include "Utilities/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace larkspire {
namespace {

// Splits "1.10.2" into 1, 10 and 2. Text with anything else in it, such as "1.2-beta" or "1..2",
// gives nullopt rather than a partial version.
std::optional<QList<qint64>> versionParts(const QString &text)
{
    const QStringList parts = text.trimmed().split(u'.');
    QList<qint64> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        const qint64 n = part.toLongLong(&ok);
        // toLongLong accepts a leading sign, so the test of the first character is what refuses
        // "+1".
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
    // Must be set before scheduling, because nextCheckDelay calls it.
    if (!m_options.now)
        m_options.now = [] { return QDateTime::currentDateTimeUtc(); };
    if (automaticallyChecksForUpdates())
        scheduleNextCheck();
}

FeedUpdater::~FeedUpdater()
{
    if (m_nextCheck)
        m_nextCheck->invalidate();
    // A read under way ends without reporting to a half-destroyed updater.
    m_transport.reset();
}

bool FeedUpdater::canCheckForUpdates() const { return m_options.feedURL.isValid() && !m_checking; }

bool FeedUpdater::automaticallyChecksForUpdates() const
{
    return m_options.defaults && m_options.defaults->boolValue(automaticChecksKey, false);
}

void FeedUpdater::setAutomaticallyChecksForUpdates(bool enabled)
{
    if (!m_options.defaults)
        return;
    m_options.defaults->setValue(automaticChecksKey, enabled);
    // The old timer goes in either case, so switching on twice does not leave two running.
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
    // Missing parts count as zero, so "1.2" equals "1.2.0". Parts compare as numbers: "1.10" is
    // newer than "1.9".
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
    return url.scheme() == QLatin1String("http") && IPAddressText::isLoopback(url.host());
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
    // Capped by the interval because std::clamp below needs a lower bound that does not exceed the
    // upper one.
    const qint64 soonest = std::min<qint64>(m_options.dueCheckDelayMs, interval);
    bool known = false;
    const double last = m_options.defaults ? m_options.defaults->value(lastCheckKey).toDouble(&known) : 0;
    if (!known)
        return int(soonest);
    // The stored time is in seconds, the clock's in milliseconds.
    const qint64 sinceLast = m_options.now().toMSecsSinceEpoch() - qint64(last * 1000);
    // A clock set back makes the last check lie ahead: count a whole interval from now.
    if (sinceLast < 0)
        return int(interval);
    // With an interval of 24 hours, a check 20 hours ago leaves 4 hours to wait. One 30 hours ago
    // gives minus 6, which is raised to the shortest delay.
    return int(std::clamp(interval - sinceLast, soonest, interval));
}

void FeedUpdater::setChecking(bool checking)
{
    // Set before the signal, so a listener that asks again sees the new state.
    m_checking = checking;
    Q_EMIT canCheckForUpdatesChanged(canCheckForUpdates());
}

void FeedUpdater::startCheck(bool userInitiated)
{
    // A request made while a read is under way is dropped, not queued.
    if (!canCheckForUpdates())
        return;
    if (!isAllowedFeed(m_options.feedURL)) {
        Log::app().error("Update feed refused: %{public}s", {m_options.feedURL.toString()});
        if (userInitiated && m_options.presenter)
            m_options.presenter({CheckResult::Kind::failed, {}, tr("The update feed is not a secure address.")});
        return;
    }
    // Noted before the outcome is known, so a failed check also counts and the timer does not
    // retry it straight away.
    if (m_options.defaults)
        m_options.defaults->setValue(lastCheckKey, double(m_options.now().toMSecsSinceEpoch()) / 1000.0);
    // Kept for later checks once opened. After a failure it stays null, so the next check tries to
    // open it again.
    if (!m_transport) {
        QString why;
        m_transport = m_options.makeTransport ? m_options.makeTransport(&why)
                                              : FeedTransportModule::load(FeedTransportModule::defaultFolders(), &why);
        if (!m_transport) {
            //: An update check failed: the module that reads the feed could not be opened; %1 says why.
            const QString message = tr("Updates cannot be checked: a part of Larkspire is missing or damaged (%1).");
            report({CheckResult::Kind::failed, {}, message.arg(why)}, userInitiated);
            return;
        }
    }
    // Set before the read starts, so no second check can begin until finishCheck clears it.
    setChecking(true);
    m_transport->get(m_options.feedURL, m_options.maxFeedBytes, m_options.timeoutMs,
                     [this, userInitiated](const FeedTransport::Reply &reply) { finishCheck(reply, userInitiated); });
}

FeedUpdater::CheckResult FeedUpdater::evaluate(const QByteArray &body, const QString &currentVersion,
                                                const QUrl &feedURL)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A document that is no object gives an empty one here, so the lookups yield empty strings
    // until the test below rejects it.
    const QJsonObject feed = document.object();
    const QString version = feed.value(QStringLiteral("version")).toString();
    const QUrl page(feed.value(QStringLiteral("releasePage")).toString(), QUrl::StrictMode);
    if (error.error != QJsonParseError::NoError || !document.isObject() || version.isEmpty())
        return {CheckResult::Kind::failed, {}, tr("The update feed could not be read.")};
    const std::optional<int> order = compareVersions(version, currentVersion);
    if (!order)
        return {CheckResult::Kind::failed, {}, tr("The update feed names no valid version.")};
    // Decided before the page is looked at: a feed that names the running version or an older one
    // needs no valid release page.
    if (*order <= 0)
        return {CheckResult::Kind::upToDate, {}, {}};
    // This address may be opened for the user, so it must be https and on the feed's own host,
    // even when the feed itself is read over loopback HTTP.
    if (!page.isValid() || page.scheme() != QLatin1String("https")
        || page.host().compare(feedURL.host(), Qt::CaseInsensitive) != 0)
        return {CheckResult::Kind::failed, {}, tr("The update feed names no release page on its own secure site.")};
    return {CheckResult::Kind::updateAvailable, {version, page}, {}};
}

void FeedUpdater::finishCheck(const FeedTransport::Reply &reply, bool userInitiated)
{
    CheckResult result;
    switch (reply.outcome) {
    case FeedTransport::Reply::Outcome::tooLarge:
        result = {CheckResult::Kind::failed, {}, tr("The update feed is too large.")};
        break;
    case FeedTransport::Reply::Outcome::failed:
        result = {CheckResult::Kind::failed, {}, reply.error};
        break;
    case FeedTransport::Reply::Outcome::received:
        result = evaluate(reply.body, m_options.currentVersion, m_options.feedURL);
        break;
    }
    // Cleared before reporting, so a handler called from report can already start another check.
    setChecking(false);
    report(result, userInitiated);
}

void FeedUpdater::report(const CheckResult &result, bool userInitiated)
{
    if (result.kind == CheckResult::Kind::failed)
        Log::app().error("Update check failed: %{public}s", {result.message});

    if (!userInitiated) {
        if (result.kind != CheckResult::Kind::updateAvailable)
            return;
        // Without a delegate, or with one that has no gentle reminders, the update is shown here;
        // otherwise the delegate's answer decides.
        const bool handle = !m_delegate || !m_delegate->supportsGentleScheduledUpdateReminders()
            || m_delegate->shouldHandleShowingScheduledUpdate(result.update, false);
        if (m_delegate)
            m_delegate->willHandleShowingUpdate(handle, result.update, false);
        if (!handle)
            return; // a quiet reminder: the session stays open until the user looks
    } else if (m_delegate && result.kind == CheckResult::Kind::updateAvailable) {
        m_delegate->willHandleShowingUpdate(true, result.update, true);
    }

    // The presenter's answer counts only for an update, where true opens the release page; for
    // other results it is just informed.
    const bool view = m_options.presenter && m_options.presenter(result);
    if (view && result.kind == CheckResult::Kind::updateAvailable) {
        if (m_delegate)
            m_delegate->didReceiveUserAttention(result.update);
        if (m_options.openURL)
            m_options.openURL(result.update.releasePage);
    }
    // Reached with any outcome when the user asked, but for a scheduled check only when its update
    // was to be shown here.
    if (m_delegate)
        m_delegate->willFinishUpdateSession();
}

} // namespace larkspire
