/*
 * Finds the API key for a request and saves the one the user enters. A load asks memory first,
 * then the key store, then the older settings value, and keeps the outcome in m_cached. Saving
 * changes m_cached only after the store took the change, so memory does not run ahead of it.
 */
#include "app/assistant/ApiKeyStorage.h"

#include <QSettings>
#include <QStringDecoder>

#include <algorithm>

#include "app/assistant/AssistantConstants.h"

namespace hlm::app::assistant {

namespace {

//! The bytes as text, or none when they are not valid UTF-8.
std::optional<QString> strictUtf8(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end an error instead of a remainder kept for a
    // next call. The decoding runs on conversion to QString, so hasError() is asked after that.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    return text;
}

}  // namespace

bool hasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString trimSpacesAndTabs(const QString& text) {
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.mid(first, last - first);
}

QString ApiKeyStorage::loadAPIKey() {
    if (m_cached) return *m_cached;
    if (const auto bytes = m_store.read()) {
        // An empty item or bytes that are not UTF-8 count as no key, and the settings value is
        // tried next.
        if (auto key = strictUtf8(*bytes); key && !key->isEmpty()) return *(m_cached = *key);
    }
    QSettings settings;
    const QString legacy = settings.value(kLegacyKeySettingsKey).toString();
    if (!legacy.isEmpty() && m_store.write(legacy.toUtf8())) settings.remove(kLegacyKeySettingsKey);
    // An empty result is cached too, so the store is not read again until a key is saved.
    m_cached = legacy;
    return legacy;
}

bool ApiKeyStorage::hasAPIKey() { return !trimSpacesAndTabs(loadAPIKey()).isEmpty(); }

std::optional<QString> ApiKeyStorage::saveAPIKey(const QString& entered) {
    const QString key = entered.trimmed();
    // The trim has already taken line breaks at the ends, so only one inside the key is refused.
    if (hasControlCharacter(key)) {
        return QStringLiteral("The key contains a line break or another control character. "
                              "Paste the key again as one line.");
    }
    const bool stored = key.isEmpty() ? m_store.remove() : m_store.write(key.toUtf8());
    if (!stored) {
        return QStringLiteral("The system key store did not accept the change; the key was not saved.");
    }
    m_cached = key;
    return std::nullopt;
}

}  // namespace hlm::app::assistant
