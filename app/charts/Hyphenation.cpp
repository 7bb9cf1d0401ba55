#include "app/charts/Hyphenation.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <mutex>

#include <hyphen.h>

namespace hlm::app::charts {

namespace {

struct FreeDictionary {
    void operator()(HyphenDict* dictionary) const { hnj_hyphen_free(dictionary); }
};
using Dictionary = std::unique_ptr<HyphenDict, FreeDictionary>;

//! Where the hyphen packages put each language's patterns.
const char* patternFile(l10n::AppLanguage language) {
    switch (language) {
        case l10n::AppLanguage::De: return "/usr/share/hyphen/hyph_de_DE.dic";
        case l10n::AppLanguage::Ru: return "/usr/share/hyphen/hyph_ru_RU.dic";
        case l10n::AppLanguage::En: break;
    }
    return "/usr/share/hyphen/hyph_en_US.dic";
}

//! A language's patterns, loaded on its first use only (the German ones take a second or two),
//! null where they are not installed.
const HyphenDict* dictionary(l10n::AppLanguage language) {
    constexpr std::size_t kLanguages = l10n::kAllLanguages.size();
    static std::array<std::once_flag, kLanguages> loadedOnce;
    static std::array<Dictionary, kLanguages> loaded;
    const auto at = static_cast<std::size_t>(language);
    std::call_once(loadedOnce[at], [&] { loaded[at] = Dictionary(hnj_hyphen_load(patternFile(language))); });
    return loaded[at].get();
}

}  // namespace

std::vector<qsizetype> hyphenationPoints(QStringView word, l10n::AppLanguage language) {
    // The word between the marks it may start or end with ("(Druckventil),").
    const auto isLetter = [](QChar c) { return c.isLetter(); };
    const auto isMark = [](QChar c) { return !c.isLetterOrNumber(); };
    const qsizetype first = std::ranges::find_if_not(word, isMark) - word.begin();
    qsizetype end = word.size();
    while (end > first && isMark(word[end - 1])) --end;
    const QStringView letters = word.sliced(first, end - first);
    const HyphenDict* patterns = dictionary(language);
    if (!patterns || letters.isEmpty() || !std::ranges::all_of(letters, isLetter)) return {};
    // The patterns are written in lower case, in the character set their file names (ISO8859-1,
    // KOI8-R, UTF-8); a letter that set lacks allows no break. Each letter's last byte marks it.
    QStringEncoder encode(patterns->cset);
    if (!encode.isValid()) return {};
    QByteArray bytes;
    std::vector<qsizetype> lastByte;
    for (const QChar letter : letters) {
        bytes += QByteArray(encode(QString(letter.toLower())));
        lastByte.push_back(bytes.size() - 1);
    }
    if (encode.hasError()) return {};
    std::vector<char> marks(static_cast<std::size_t>(bytes.size()) + 5, '0');
    char** replacements = nullptr;
    int* positions = nullptr;
    int* cuts = nullptr;
    // Const only by our reading: libhyphen writes nothing into a loaded dictionary.
    hnj_hyphen_hyphenate2(const_cast<HyphenDict*>(patterns), bytes.constData(), static_cast<int>(bytes.size()),
                          marks.data(), nullptr, &replacements, &positions, &cuts);
    std::vector<qsizetype> points;
    for (qsizetype at = 1; at < letters.size(); ++at) {
        const auto mark = static_cast<std::size_t>(lastByte[static_cast<std::size_t>(at - 1)]);
        // A break that changes the letters about it (old German "Schiff-fahrt") is not taken.
        const bool changes = replacements && replacements[mark];
        if ((marks[mark] & 1) && !changes) points.push_back(first + at);
    }
    if (replacements) {
        for (qsizetype i = 0; i < bytes.size(); ++i) std::free(replacements[i]);
        std::free(replacements);
        std::free(positions);
        std::free(cuts);
    }
    return points;
}

void loadHyphenationInBackground(l10n::AppLanguage language) {
    // The application waits for the global pool's workers before it ends, so no load outlives the patterns.
    QThreadPool::globalInstance()->start([language] { dictionary(language); });
}

}  // namespace hlm::app::charts
