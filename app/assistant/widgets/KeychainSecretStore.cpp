#include "app/assistant/widgets/KeychainSecretStore.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

#include "app/assistant/AssistantConstants.h"

namespace hlm::app::assistant {

namespace {

//! Runs a key-store job to its end; the key store answers asynchronously.
void runToEnd(QKeychain::Job& job) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(QString::fromLatin1(kKeyStoreAccount));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

std::optional<QByteArray> KeychainSecretStore::read() {
    QKeychain::ReadPasswordJob job(QString::fromLatin1(kKeyStoreService));
    runToEnd(job);
    if (job.error() != QKeychain::NoError) return std::nullopt;
    return job.binaryData();
}

bool KeychainSecretStore::write(const QByteArray& secret) {
    QKeychain::WritePasswordJob job(QString::fromLatin1(kKeyStoreService));
    job.setBinaryData(secret);
    runToEnd(job);
    return job.error() == QKeychain::NoError;
}

bool KeychainSecretStore::isAvailable() {
    QKeychain::ReadPasswordJob job(QString::fromLatin1(kKeyStoreService));
    runToEnd(job);
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

bool KeychainSecretStore::remove() {
    QKeychain::DeletePasswordJob job(QString::fromLatin1(kKeyStoreService));
    runToEnd(job);
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

}  // namespace hlm::app::assistant
