/*
 * Exercises update checking from the bottom up: version comparison, manifest parsing, then an
 * UpdateController on top of three kinds of backend. The controller takes over the backend, has to
 * be started before a check can be made, and announces the outcome through checkFinished, which
 * the tests await with a QSignalSpy. For the feed backend the HTTP exchange is real: LoopbackFeed
 * serves it from the test's own thread, so request and answer move while the spy's wait runs the
 * event loop.
 */
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include "app/shell/UpdateController.h"
#include "app/shell/UpdateFeed.h"
#include "app/shell/ShellFixture.h"

namespace hlm::app::shell {
namespace {

TEST(UpdateVersions, ComparedComponentByComponentAsNumbers) {
    struct Case {
        const char* a;
        const char* b;
        std::optional<int> order;
    };
    // Missing components count as zero, so "6.0" equals "6.0.0". As text "6.0.10" would sort below
    // "6.0.9"; as numbers 10 beats 9. An empty component, a suffix, an empty string and a
    // ten-digit component give no order, even though 1234567890 would fit a 32-bit int.
    const Case cases[] = {
        {"6.0.0", "6.0.0", 0},  {"6.0.10", "6.0.9", 1}, {"6.1", "6.0.99", 1}, {"6.0", "6.0.0", 0},
        {"5.9.9", "6.0.0", -1}, {"10.0", "9.9", 1},     {"6..0", "6.0", std::nullopt},
        {"6.0-beta", "6.0", std::nullopt},              {"", "6.0", std::nullopt},
        {"6.0.0", "1234567890.0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(compareVersions(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.order);
    }
}

TEST(UpdateManifestText, NeedsAVersionAndKeepsOnlyAnHttpsPage) {
    const auto ok = parseUpdateManifest(R"({"version": "6.1.0", "url": "https://example.org/get"})");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->version, QStringLiteral("6.1.0"));
    EXPECT_EQ(ok->downloadPage, QStringLiteral("https://example.org/get"));
    // A plain http page costs the manifest its link, not its validity, so a newer version can
    // still be announced without a page to open.
    const auto plainPage = parseUpdateManifest(R"({"version": "6.1.0", "url": "http://example.org/get"})");
    ASSERT_TRUE(plainPage.has_value());
    EXPECT_TRUE(plainPage->downloadPage.isEmpty());
    EXPECT_FALSE(parseUpdateManifest(R"({"url": "https://example.org"})").has_value());
    // The version has to be a JSON string; a bare number is refused even though the JSON itself is
    // well formed.
    EXPECT_FALSE(parseUpdateManifest(R"({"version": 6})").has_value());
    EXPECT_FALSE(parseUpdateManifest("<html>").has_value());
}

TEST(UpdateSystemBackend, TellsHowThisBuildIsUpdatedAndNeverClaimsUpToDate) {
    UpdateController controller(std::make_unique<SystemUpdateBackend>());
    EXPECT_FALSE(controller.canCheckForUpdates());
    controller.start();
    EXPECT_TRUE(controller.canCheckForUpdates());
    QSignalSpy finished(&controller, &UpdateController::checkFinished);
    controller.checkForUpdates();
    // wait() reports signals emitted while it runs, so this also requires the backend to answer
    // after checkForUpdates() has returned.
    ASSERT_TRUE(finished.wait(2000));
    const auto result = finished.at(0).at(0).value<UpdateCheckResult>();
    EXPECT_EQ(result.kind, UpdateCheckResult::Kind::ManagedBySystem);
    EXPECT_EQ(result.runningVersion, QStringLiteral(HLM_VERSION));
    const QString text = updateResultText(result);
    EXPECT_TRUE(text.contains(QStringLiteral("package manager")));
    EXPECT_TRUE(text.contains(QStringLiteral(HLM_VERSION)));
    EXPECT_FALSE(text.contains(QStringLiteral("newest"), Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains(QStringLiteral("up to date"), Qt::CaseInsensitive));
}

TEST(UpdateController, ItsFlagFollowsTheBackendsCanCheckForUpdates) {
    auto backend = std::make_unique<test::FlagBackend>();
    // Taken before the move, which leaves the unique_ptr empty. The test steers the backend
    // through this pointer while the controller holds it.
    test::FlagBackend* flag = backend.get();
    UpdateController controller(std::move(backend));
    QSignalSpy changed(&controller, &UpdateController::canCheckForUpdatesChanged);
    controller.start();
    EXPECT_FALSE(controller.canCheckForUpdates());
    controller.checkForUpdates();  // refused while the flag is false
    EXPECT_EQ(flag->checks, 0);
    flag->setFlag(true);
    EXPECT_TRUE(controller.canCheckForUpdates());
    controller.checkForUpdates();
    EXPECT_EQ(flag->checks, 1);
    flag->setFlag(false);
    EXPECT_FALSE(controller.canCheckForUpdates());
    // One change for setFlag(true) and one for setFlag(false). Starting with a flag that is
    // already false announces nothing.
    EXPECT_EQ(changed.count(), 2);
}

//! Answers every request on 127.0.0.1 with one fixed HTTP response.
class LoopbackFeed : public QObject {
public:
    explicit LoopbackFeed(QByteArray status, QByteArray body) : m_status(std::move(status)), m_body(std::move(body)) {
        // No port is given, so the system picks a free one and url() reads it back. ASSERT_TRUE
        // returns from its function and cannot be used in a constructor, hence EXPECT_TRUE.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // drained until it yields null.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in pieces. They are gathered until the blank line that
                    // ends the HTTP header, and the response goes out after that.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n")) return;
                    socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: application/json\r\nContent-Length: " +
                                  QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
                    // Closes once the pending bytes are written, so the response is not cut short.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/manifest.json").arg(m_server.serverPort()));
    }

private:
    QTcpServer m_server;
    QByteArray m_status;
    QByteArray m_body;
    QByteArray m_request;
};

UpdateCheckResult checkAgainst(const QUrl& url, const QString& running) {
    UpdateController controller(FeedUpdateBackend::forTesting(url, running));
    controller.start();
    EXPECT_TRUE(controller.canCheckForUpdates());
    QSignalSpy finished(&controller, &UpdateController::checkFinished);
    controller.checkForUpdates();
    EXPECT_FALSE(controller.canCheckForUpdates());  // one check at a time
    // ASSERT macros need a void function, so a timeout is handled by hand and gives a default
    // result.
    if (!finished.wait(10000)) return {};
    EXPECT_TRUE(controller.canCheckForUpdates());
    return finished.at(0).at(0).value<UpdateCheckResult>();
}

TEST(UpdateFeedBackend, ReportsNewerNewestAndCouldNotCheckFromALoopbackFeed) {
    struct Case {
        const char* name;
        QByteArray status;
        QByteArray body;
        UpdateCheckResult::Kind kind;
    };
    const QByteArray manifest = R"({"version": "6.2.0", "url": "https://example.org/harlomet"})";
    // The running version is 6.1.0, so "6.1" counts as the same. The 404 carries a valid manifest
    // to show that the status decides. The oversized body is valid JSON too, as leading spaces are
    // allowed, so its size alone is what refuses it.
    const Case cases[] = {
        {"newer", "200 OK", manifest, UpdateCheckResult::Kind::UpdateAvailable},
        {"same", "200 OK", R"({"version": "6.1"})", UpdateCheckResult::Kind::UpToDate},
        {"older", "200 OK", R"({"version": "5.9.9"})", UpdateCheckResult::Kind::UpToDate},
        {"not found", "404 Not Found", manifest, UpdateCheckResult::Kind::CouldNotCheck},
        {"not a manifest", "200 OK", "<html></html>", UpdateCheckResult::Kind::CouldNotCheck},
        {"redirect", "302 Found", "", UpdateCheckResult::Kind::CouldNotCheck},
        {"too large", "200 OK", QByteArray(kMaxManifestBytes + 10, ' ') + manifest,
         UpdateCheckResult::Kind::CouldNotCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackFeed feed(c.status, c.body);
        const UpdateCheckResult result = checkAgainst(feed.url(), QStringLiteral("6.1.0"));
        EXPECT_EQ(result.kind, c.kind) << result.detail.toStdString();
        EXPECT_EQ(result.runningVersion, QStringLiteral("6.1.0"));
    }
    LoopbackFeed feed("200 OK", manifest);
    const UpdateCheckResult newer = checkAgainst(feed.url(), QStringLiteral("6.1.0"));
    EXPECT_EQ(newer.latestVersion, QStringLiteral("6.2.0"));
    EXPECT_EQ(newer.downloadPage, QStringLiteral("https://example.org/harlomet"));
}

TEST(UpdateFeedBackend, AFeedThatCannotBeReachedCouldNotBeChecked) {
    // Listening and closing again yields a port number that was free a moment ago, so the
    // connection is refused quickly instead of running into a timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/m.json").arg(closed.serverPort()));
    closed.close();  // nothing listens there any more
    EXPECT_EQ(checkAgainst(url, QStringLiteral("6.0.0")).kind, UpdateCheckResult::Kind::CouldNotCheck);
}

TEST(UpdateFeedBackend, PlainHttpIsRefusedForEveryHostButLoopback) {
    // The exception for loopback goes by the numeric address together with http: the name
    // localhost is refused, and so is ftp to 127.0.0.1. A refused feed shows as a flag that stays
    // false after start().
    for (const char* url : {"http://example.org/m.json", "http://localhost/m.json", "ftp://127.0.0.1/m.json",
                            "file:///tmp/m.json", "not a url"}) {
        SCOPED_TRACE(url);
        UpdateController controller(FeedUpdateBackend::forTesting(QUrl(QString::fromLatin1(url)), "6.0.0"));
        controller.start();
        EXPECT_FALSE(controller.canCheckForUpdates());
    }
    EXPECT_TRUE(FeedUpdateBackend::isAcceptableFeed(QUrl(QStringLiteral("https://example.org/m.json"))));
    // The loopback exception belongs to forTesting(); the general rule refuses the same kind of
    // address that the tests above use.
    EXPECT_FALSE(FeedUpdateBackend::isAcceptableFeed(QUrl(QStringLiteral("http://127.0.0.1/m.json"))));
}

}  // namespace
}  // namespace hlm::app::shell
