#pragma once
// The update feed: a small JSON manifest at a fixed HTTPS address,
//   {"version": "6.1.0", "url": "https://example.org/harlomet-pro"}
// read with one GET, compared with the running version component by component.
// Nothing is downloaded beyond the manifest and nothing is run.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

#include "app/shell/UpdateController.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace hlm::app::shell {

//! −1, 0 or 1 as `a` is older than, equal to or newer than `b`; none when
//! either is not a version. A version is 1 to 8 components of 1 to 9 decimal
//! digits separated by full stops; missing components count as 0 ("6.0" = "6.0.0").
std::optional<int> compareVersions(const QString& a, const QString& b);

//! What a manifest holds.
struct UpdateManifest {
    QString version{};
    QString downloadPage{};  //!< empty unless an https address
    bool operator==(const UpdateManifest&) const = default;
};

//! The manifest in `bytes`, or none when it is not a JSON object with a valid "version".
std::optional<UpdateManifest> parseUpdateManifest(const QByteArray& bytes);

//! The result of comparing a manifest with the running version.
UpdateCheckResult resultForManifest(const std::optional<UpdateManifest>& manifest, const QString& running);

//! Manifests larger than this are refused.
inline constexpr qint64 kMaxManifestBytes = 64 * 1024;
//! A check that takes longer is abandoned.
inline constexpr int kFeedTimeoutMs = 15000;

class FeedUpdateBackend final : public UpdateBackend {
    Q_OBJECT
public:
#ifdef HLM_UPDATE_FEED_URL
    //! The back end for the feed address this build was configured with.
    static std::unique_ptr<FeedUpdateBackend> fromBuildConfiguration();
#endif
    //! For tests: any https address, or http to 127.0.0.1 only; `running`
    //! stands for the program's version. Any other address gives a back end
    //! that never allows a check.
    static std::unique_ptr<FeedUpdateBackend> forTesting(const QUrl& feed, const QString& running);

    //! Whether a feed address may be used: https with a host.
    static bool isAcceptableFeed(const QUrl& url);

    void start() override;
    bool canCheckForUpdates() const override { return m_canCheck; }
    void checkForUpdates() override;

private:
    FeedUpdateBackend(const QUrl& feed, const QString& running);
    void setCanCheck(bool canCheck);
    void finish(const UpdateCheckResult& result);

    QUrl m_feed;  //!< empty when the address was refused
    QString m_running;
    bool m_started = false;
    bool m_canCheck = false;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_received;
};

}  // namespace hlm::app::shell
