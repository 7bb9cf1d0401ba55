#pragma once
// Software update: one controller per process, started once, with an
// observable "can check for updates" flag and a check the user starts. The
// work is done by a back end: by default one that only tells how this build is
// updated (through the system's package manager); with a feed address given at
// build time, one that reads a small version manifest over HTTPS.
#include <QObject>
#include <QString>

#include <memory>

namespace hlm::app::shell {

//! What one check found.
struct UpdateCheckResult {
    enum class Kind {
        ManagedBySystem,  //!< no check made: the package manager updates this build
        UpdateAvailable,  //!< the feed names a newer version
        UpToDate,         //!< the feed's version is not newer than the running one
        CouldNotCheck,    //!< the feed could not be read or understood
    };
    Kind kind = Kind::CouldNotCheck;
    QString runningVersion{};
    QString latestVersion{};  //!< from the feed (UpdateAvailable, UpToDate)
    QString downloadPage{};   //!< https address from the feed, may be empty (UpdateAvailable)
    QString detail{};         //!< why the check failed (CouldNotCheck)
    bool operator==(const UpdateCheckResult&) const = default;
};

//! The dialog title and the plain-text message that present a result.
QString updateResultTitle(const UpdateCheckResult& result);
QString updateResultText(const UpdateCheckResult& result);

//! The version of the running program ("6.0.0").
QString runningVersion();

class UpdateBackend : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    //! Called once by the controller.
    virtual void start() = 0;
    virtual bool canCheckForUpdates() const = 0;
    //! Starts a check; the outcome arrives as checkFinished (never synchronously).
    virtual void checkForUpdates() = 0;

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void checkFinished(const hlm::app::shell::UpdateCheckResult& result);
};

//! The package-manager back end: never contacts the network.
class SystemUpdateBackend final : public UpdateBackend {
    Q_OBJECT
public:
    explicit SystemUpdateBackend(QObject* parent = nullptr);
    void start() override;
    bool canCheckForUpdates() const override { return m_started; }
    void checkForUpdates() override;

private:
    bool m_started = false;
};

//! The back end this build uses: the feed back end when the build was given a
//! feed address, otherwise SystemUpdateBackend.
std::unique_ptr<UpdateBackend> makeDefaultUpdateBackend();

class UpdateController : public QObject {
    Q_OBJECT
public:
    explicit UpdateController(std::unique_ptr<UpdateBackend> backend, QObject* parent = nullptr);

    //! Starts the back end; later calls do nothing.
    void start();
    //! The back end's flag: false until it reports that a check may start
    //! (the feed back end also clears it while a check runs).
    bool canCheckForUpdates() const { return m_canCheck; }
    //! A check the user asked for; ignored while checking is not possible.
    void checkForUpdates();

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    void checkFinished(const hlm::app::shell::UpdateCheckResult& result);

private:
    void setCanCheck(bool canCheck);

    std::unique_ptr<UpdateBackend> m_backend;
    bool m_started = false;
    bool m_canCheck = false;
};

}  // namespace hlm::app::shell
