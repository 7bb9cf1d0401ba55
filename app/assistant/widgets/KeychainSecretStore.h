#pragma once
// The API key's item in the system key store (Secret Service, KWallet) through
// QtKeychain. The insecure fallback (a plain file) is off: without a key store
// the key is not stored and the key sheet says so.
#include "app/assistant/ApiKeyStorage.h"

namespace hlm::app::assistant {

class KeychainSecretStore final : public SecretStore {
public:
    std::optional<QByteArray> read() override;
    bool write(const QByteArray& secret) override;
    bool remove() override;
    //! A read that finds the item or finds none; any other answer means no key store.
    bool isAvailable() override;
};

}  // namespace hlm::app::assistant
