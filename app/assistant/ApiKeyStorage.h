#pragma once
// The API key of the language-model service. It lives in the system key store
// (through a SecretStore; QtKeychain in the program, a fake in tests), is read
// once and kept in memory, and is never logged, shown or written to the
// settings. A key an older version kept in the settings is moved into the key
// store; the settings value is removed only after the key store took it.
#include <QByteArray>
#include <QString>

#include <optional>

namespace hlm::app::assistant {

//! One secret item of the system key store.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    //! The stored bytes; none when there is no item or the store failed.
    virtual std::optional<QByteArray> read() = 0;
    //! Replaces the item; false when the store refused.
    virtual bool write(const QByteArray& secret) = 0;
    //! Removes the item (no item is success); false when the store refused.
    virtual bool remove() = 0;
    //! Whether a key store answers at all (a desktop without one cannot keep the key).
    virtual bool isAvailable() = 0;
};

class ApiKeyStorage {
public:
    explicit ApiKeyStorage(SecretStore& store) : m_store(store) {}

    //! The key to use, empty when there is none. The first call reads the key
    //! store (and moves a legacy settings value into it); later calls answer
    //! from memory.
    QString loadAPIKey();

    //! Whether a key is stored: the key without surrounding spaces and tabs is not empty.
    bool hasAPIKey();

    //! Stores the entered key without its surrounding whitespace; an empty key
    //! removes the item. Returns the reason when nothing was stored.
    std::optional<QString> saveAPIKey(const QString& entered);

    //! Whether the system key store answers (asked anew each time).
    bool keyStoreAvailable() { return m_store.isAvailable(); }

private:
    SecretStore& m_store;
    std::optional<QString> m_cached;
};

//! The key with leading and trailing spaces and tabs removed (line breaks stay).
QString trimSpacesAndTabs(const QString& text);

//! Whether the text holds a control character (CR, LF, NUL, …): no key may, as
//! it goes into a request header.
bool hasControlCharacter(const QString& text);

}  // namespace hlm::app::assistant
