/*
 * Fetches a small JSON manifest and turns it into an UpdateCheckResult. checkForUpdates runs one
 * request at a time with the "can check" flag lowered; when the reply finishes, the bytes go
 * through parseUpdateManifest and resultForManifest, and finish() raises the flag and reports.
 * Parsing and comparing are plain functions without state or network access. A failed step leaves
 * the result at its default kind, CouldNotCheck, with a detail saying why.
 */
#include "app/shell/UpdateFeed.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QTimer>

#include <vector>

#include "app/ui/NumberFormat.h"

namespace hlm::app::shell {

namespace {

constexpr int kMaxComponents = 8;
// Nine digits reach at most 999,999,999, below the 2,147,483,647 a 32-bit int can hold.
constexpr int kMaxComponentDigits = 9;  // fits an int without overflow

// Accepts nothing but digits between dots: "6.0.0" gives 6, 0, 0, while "", "6.", "v6" and
// "6.0-beta" give nullopt.
std::optional<std::vector<int>> versionComponents(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > kMaxComponents) return std::nullopt;
    std::vector<int> components;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > kMaxComponentDigits) return std::nullopt;
        int value = 0;
        for (const QChar c : part) {
            // Compared with '0' and '9' because QChar::isDigit also accepts digits of other
            // scripts, for which the subtraction below would give wrong values.
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        components.push_back(value);
    }
    return components;
}

// Matches the literal IPv4 loopback address only, not the name localhost; the port does not
// matter.
bool isLoopbackHttp(const QUrl& url) {
    return url.scheme() == QLatin1String("http") && url.host() == QLatin1String("127.0.0.1");
}

}  // namespace

// Compares number by number, with missing parts as 0: "6.10" is newer than "6.9", and "6.1" equals
// "6.1.0". nullopt means that one side is no version, which differs from 0 for equal.
std::optional<int> compareVersions(const QString& a, const QString& b) {
    const auto va = versionComponents(a);
    const auto vb = versionComponents(b);
    if (!va || !vb) return std::nullopt;
    const std::size_t n = va->size() > vb->size() ? va->size() : vb->size();
    for (std::size_t i = 0; i < n; ++i) {
        const int x = i < va->size() ? (*va)[i] : 0;
        const int y = i < vb->size() ? (*vb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<UpdateManifest> parseUpdateManifest(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject object = doc.object();
    // A missing or non-string value becomes an empty string, which versionComponents then refuses.
    const QString version = object.value(QLatin1String("version")).toString();
    if (!versionComponents(version)) return std::nullopt;
    UpdateManifest manifest{.version = version};
    const QUrl page(object.value(QLatin1String("url")).toString(), QUrl::StrictMode);
    // An unsuitable page address does not spoil the manifest; the page just stays empty and the
    // version still counts.
    if (page.isValid() && page.scheme() == QLatin1String("https") && !page.host().isEmpty())
        manifest.downloadPage = page.toString();
    return manifest;
}

UpdateCheckResult resultForManifest(const std::optional<UpdateManifest>& manifest, const QString& running) {
    UpdateCheckResult result{.runningVersion = running};
    if (!manifest) {
        result.detail = QStringLiteral("the feed did not hold a version manifest");
        return result;
    }
    const auto order = compareVersions(manifest->version, running);
    // A manifest from parseUpdateManifest has a version that parses, so for it a failure here can
    // only come from the running version.
    if (!order) {
        result.detail = QStringLiteral("the running version is not comparable");
        return result;
    }
    result.latestVersion = manifest->version;
    // A feed version older than the running one also ends as UpToDate.
    if (*order > 0) {
        result.kind = UpdateCheckResult::Kind::UpdateAvailable;
        result.downloadPage = manifest->downloadPage;
    } else {
        result.kind = UpdateCheckResult::Kind::UpToDate;
    }
    return result;
}

#ifdef HLM_UPDATE_FEED_URL
std::unique_ptr<FeedUpdateBackend> FeedUpdateBackend::fromBuildConfiguration() {
    // A feed that is not acceptable is replaced by an empty address, which start() takes as "no
    // checks possible".
    const QUrl feed(QStringLiteral(HLM_UPDATE_FEED_URL), QUrl::StrictMode);
    return std::unique_ptr<FeedUpdateBackend>(
        new FeedUpdateBackend(isAcceptableFeed(feed) ? feed : QUrl(), runningVersion()));
}
#endif

std::unique_ptr<FeedUpdateBackend> FeedUpdateBackend::forTesting(const QUrl& feed, const QString& running) {
    const bool allowed = isAcceptableFeed(feed) || (feed.isValid() && isLoopbackHttp(feed));
    return std::unique_ptr<FeedUpdateBackend>(new FeedUpdateBackend(allowed ? feed : QUrl(), running));
}

bool FeedUpdateBackend::isAcceptableFeed(const QUrl& url) {
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

FeedUpdateBackend::FeedUpdateBackend(const QUrl& feed, const QString& running)
    : m_feed(feed), m_running(running), m_network(new QNetworkAccessManager(this)) {}

void FeedUpdateBackend::start() {
    if (m_started) return;
    m_started = true;
    // With an empty feed the flag stays false, no signal is sent and checkForUpdates returns at
    // once.
    setCanCheck(!m_feed.isEmpty());
}

void FeedUpdateBackend::setCanCheck(bool canCheck) {
    if (canCheck == m_canCheck) return;
    m_canCheck = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

void FeedUpdateBackend::checkForUpdates() {
    if (!m_canCheck || m_reply) return;
    setCanCheck(false);
    m_received.clear();

    QNetworkRequest request(m_feed);
    // A redirect could lead anywhere, also to plain http: it fails the check.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kFeedTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Harlomet-Pro/") + m_running);
    m_reply = m_network->get(request);

    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (!m_reply) return;
        m_received += m_reply->readAll();
        // abort() emits finished straight away, so the handler below has already reset m_reply and
        // m_received when it returns; nothing after it may rely on them.
        if (m_received.size() > kMaxManifestBytes) m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, [this] {
        QNetworkReply* reply = m_reply;
        if (!reply) return;
        // Collects what came in after the last readyRead. An aborted reply is closed and can no
        // longer be read.
        if (reply->isOpen()) m_received += reply->readAll();
        const int statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        UpdateCheckResult result{.runningVersion = m_running};
        // The size is tested before the error, because the abort above also sets one and would
        // otherwise be reported as a cancelled operation.
        if (m_received.size() > kMaxManifestBytes) {
            result.detail = QStringLiteral("the feed's answer is too large");
        } else if (reply->error() != QNetworkReply::NoError) {
            result.detail = reply->errorString();
        } else if (statusCode != 200) {
            // Reached by answers Qt does not count as errors, such as a redirect that was not
            // followed.
            result.detail = QStringLiteral("the feed answered with HTTP status ") + ui::integerText(statusCode);
        } else {
            result = resultForManifest(parseUpdateManifest(m_received), m_running);
        }
        // The reply is still emitting its signal here, so it must not be deleted directly.
        reply->deleteLater();
        // Both members are reset before finish(), whose listeners may start the next check at
        // once: a reply still set would block it, and a later reset would wipe its state.
        m_reply = nullptr;
        m_received.clear();
        finish(result);
    });
}

void FeedUpdateBackend::finish(const UpdateCheckResult& result) {
    setCanCheck(true);
    emit checkFinished(result);
}

}  // namespace hlm::app::shell
