/*
 * Maps symbol names to Unicode glyphs through a small constant table, searched from the top. The
 * match is exact and case-sensitive, and a name without an entry gives a bullet, so callers get a
 * visible character either way.
 */
#include "app/reference/ReferenceSymbols.h"

#include <array>

namespace hlm::app::reference {

QString symbolGlyph(const QString& name) {
    struct Symbol {
        const char* name;
        const char* glyph;
    };
    // The size is written out and must follow the entries: one too many does not compile, one too
    // few leaves a null name at the end.
    static constexpr std::array<Symbol, 19> kSymbols{{
        {"atom", "⚛"},
        {"chart.line.uptrend.xyaxis", "📈"},
        {"waveform.path.ecg", "∿"},
        {"dial.low", "◔"},
        {"function", "ƒ"},
        {"checkmark.seal", "☑"},
        {"slider.horizontal.below.rectangle", "▭"},
        {"chart.xyaxis.line", "📉"},
        {"thermometer.medium", "🌡"},
        {"waveform", "〰"},
        {"heart.text.clipboard", "♥"},
        {"clock.arrow.2.circlepath", "⟳"},
        {"slider.horizontal.3", "☰"},
        {"chevron.down", "▾"},
        {"chevron.right", "▸"},
        {"printer", "🖶"},
        {"info.circle.fill", "ⓘ"},
        {"xmark.circle.fill", "ⓧ"},
        {"checkmark", "✓"},
    }};
    for (const Symbol& s : kSymbols) {
        if (name == QLatin1String(s.name)) return QString::fromUtf8(s.glyph);
    }
    return QStringLiteral("•");
}

}  // namespace hlm::app::reference
