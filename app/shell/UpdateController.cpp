/*
 * Puts one controller between the user interface and an exchangeable update back end, and words
 * the results for a dialog. The controller relays the back end's results unchanged but keeps its
 * own copy of the "can check" flag, so start() has to run before checkForUpdates() has any effect.
 */
#include "app/shell/UpdateController.h"

#include <QTimer>

#include "app/shell/UpdateFeed.h"

namespace hlm::app::shell {

QString runningVersion() { return QStringLiteral(HLM_VERSION); }

QString updateResultTitle(const UpdateCheckResult& result) {
    // There is no default label, so a compiler can warn when a new Kind is left out here or in
    // updateResultText.
    switch (result.kind) {
        case UpdateCheckResult::Kind::UpdateAvailable: return QStringLiteral("Update Available");
        case UpdateCheckResult::Kind::CouldNotCheck: return QStringLiteral("Could Not Check for Updates");
        case UpdateCheckResult::Kind::ManagedBySystem:
        case UpdateCheckResult::Kind::UpToDate: break;
    }
    return QStringLiteral("Software Update");
}

QString updateResultText(const UpdateCheckResult& r) {
    switch (r.kind) {
        case UpdateCheckResult::Kind::ManagedBySystem:
            return QStringLiteral("This build of Harlomet Pro is updated through the system's package manager. "
                                  "Use your package manager to look for a newer version.\n\n"
                                  "Running version: ") +
                   r.runningVersion;
        case UpdateCheckResult::Kind::UpdateAvailable: {
            QString text = QStringLiteral("Harlomet Pro ") + r.latestVersion +
                           QStringLiteral(" is available; you are running version ") + r.runningVersion +
                           QLatin1Char('.');
            if (!r.downloadPage.isEmpty()) text += QStringLiteral("\n\nDownload page: ") + r.downloadPage;
            return text;
        }
        case UpdateCheckResult::Kind::UpToDate:
            return QStringLiteral("You are running the newest version of Harlomet Pro (") + r.runningVersion +
                   QStringLiteral(").");
        case UpdateCheckResult::Kind::CouldNotCheck: break;
    }
    QString text = QStringLiteral("The update feed could not be checked");
    // A full stop is added after the detail, so details are written without one: "timed out"
    // becomes "The update feed could not be checked: timed out."
    if (!r.detail.isEmpty()) text += QStringLiteral(": ") + r.detail;
    return text + QStringLiteral(".\n\nRunning version: ") + r.runningVersion;
}

SystemUpdateBackend::SystemUpdateBackend(QObject* parent) : UpdateBackend(parent) {}

void SystemUpdateBackend::start() {
    if (m_started) return;
    // Set before the signal, because canCheckForUpdates() returns this flag and a listener may ask
    // at once.
    m_started = true;
    emit canCheckForUpdatesChanged(true);
}

// The zero timer delivers the answer from the event loop, which keeps the promise that
// checkFinished never arrives synchronously. With `this` as context, the call is dropped if the
// back end is destroyed first.
void SystemUpdateBackend::checkForUpdates() {
    // Nothing is looked up: the package manager owns updates of this build.
    QTimer::singleShot(0, this, [this] {
        emit checkFinished(
            {.kind = UpdateCheckResult::Kind::ManagedBySystem, .runningVersion = runningVersion()});
    });
}

std::unique_ptr<UpdateBackend> makeDefaultUpdateBackend() {
#ifdef HLM_UPDATE_FEED_URL
    return FeedUpdateBackend::fromBuildConfiguration();
#else
    return std::make_unique<SystemUpdateBackend>();
#endif
}

UpdateController::UpdateController(std::unique_ptr<UpdateBackend> backend, QObject* parent)
    : QObject(parent), m_backend(std::move(backend)) {
    // Replacing a null back end here, before the connects, lets the other methods use m_backend
    // without testing it.
    if (!m_backend) m_backend = std::make_unique<SystemUpdateBackend>();
    connect(m_backend.get(), &UpdateBackend::canCheckForUpdatesChanged, this, &UpdateController::setCanCheck);
    connect(m_backend.get(), &UpdateBackend::checkFinished, this, &UpdateController::checkFinished);
}

void UpdateController::start() {
    if (m_started) return;
    m_started = true;
    m_backend->start();
    // The back end may have signalled during its start() already, and then this changes nothing;
    // asking again also covers one that is ready without having sent a signal.
    setCanCheck(m_backend->canCheckForUpdates());
}

void UpdateController::checkForUpdates() {
    if (!m_canCheck) return;
    m_backend->checkForUpdates();
}

// Emits only on a real change, and stores the value first so that listeners read the new one.
void UpdateController::setCanCheck(bool canCheck) {
    if (canCheck == m_canCheck) return;
    m_canCheck = canCheck;
    emit canCheckForUpdatesChanged(canCheck);
}

}  // namespace hlm::app::shell
