/*
 * Rates the ring materials for a service by points and picks housing materials by the first
 * matching service class. Both entry points first reduce the gas mixture to a GasChemistry, whose
 * flags the rules read instead of the raw fractions. The rating then runs one Verdict per material
 * through the same sequence of rules, gathering points, warnings and exclusions until finish()
 * turns them into a Result. The temperature rule must stay first, because it overwrites the
 * running score while the later rules add to it. Ranking comes last and depends on a known
 * discharge temperature.
 */
#include "core/analysis/MaterialSuitabilityEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <array>
#include <functional>
#include <initializer_list>
#include <limits>
#include <set>
#include <span>
#include <string_view>

#include "core/analysis/Materials.h"
#include "core/util/Checked.h"
#include "core/util/Format.h"

namespace hlm::analysis {

namespace {

using model::CorrosionSeverity;
using model::RingMaterial;

// Refrigerant ids carry the same gas as their formula ids.
std::string_view canonicalId(std::string_view id) {
    // The returned view refers to a literal or to the caller's own characters, so it must not
    // outlive the string passed in.
    if (id == "R717") return "NH3";
    if (id == "R744") return "CO2";
    return id;
}

// Both lists hold formula ids, because presentOf() looks up canonical ids: an entered "R717" is
// found through "NH3". HCl sets the acid flag but is not in the PEEK list, so it does not exclude
// PEEK.
constexpr std::array<std::string_view, 3> kPeekExclusions{"HF", "H2SO4", "Cl2"};
constexpr std::array<std::string_view, 10> kNylonExclusions{"H2S", "HCl", "SO2", "Cl2", "NH3",
                                                            "HF",  "H2SO4", "COS", "CS2", "NO2"};

// What the rules need to know about the gas.
class GasChemistry {
public:
    // Presence is judged entry by entry, not on the sum of duplicates: two entries of one gas at
    // 0.0008 each both stay below the 0.001 threshold and count as absent.
    GasChemistry(const std::vector<model::GasFraction>& mixture, bool liquidsPresent) {
        bool h2sSeen = false;
        for (const model::GasFraction& entry : mixture) {
            // The first H2S entry is recorded whatever its fraction, even below the presence
            // threshold. The separate flag is needed because a first entry of 0 would otherwise
            // look like none found, and a later duplicate would replace it.
            if (!h2sSeen && entry.componentID == "H2S") {
                h2sSeen = true;
                m_firstH2SFraction = entry.moleFraction();
            }
            if (entry.moleFraction() > MaterialSuitabilityEngine::kPresentMoleFraction)
                m_present.insert(entry.componentID);
        }
        // These calls read m_present, so they must follow the loop that fills it.
        sour = hasAny({"H2S", "SO2", "COS", "CS2"});
        acid = hasAny({"HCl", "HF", "Cl2", "H2SO4"});
        chemicalAttack = sour || acid || has("NH3");
        hydrogen = has("H2");
        oxygen = hasAny({"O2", "Air"});
        // CO2 counts as wet either through water in the mixture or through the liquids flag alone,
        // whatever the liquid is.
        wetCO2 = has("CO2") && (has("H2O") || liquidsPresent);
    }

    //! Entered ids of the present components that belong to the set, sorted and joined by ", ".
    std::string presentOf(std::span<const std::string_view> set) const {
        std::string joined;
        for (const std::string& id : m_present) {  // std::set keeps them sorted
            // The lookup uses the canonical id but the text keeps the entered one, so a mixture
            // entered with R717 is reported as "R717". An empty result means no match, which is
            // what the callers test.
            if (std::find(set.begin(), set.end(), canonicalId(id)) == set.end()) continue;
            if (!joined.empty()) joined += ", ";
            joined += id;
        }
        return joined;
    }

    //! Mole fraction of the mixture's first "H2S" entry; 0 without one.
    double firstH2SFraction() const { return m_firstH2SFraction; }

    bool sour = false;
    bool acid = false;
    bool chemicalAttack = false;
    bool hydrogen = false;
    bool oxygen = false;
    bool wetCO2 = false;

private:
    // Only the stored ids are canonicalized, so the argument must be a formula id: has("NH3")
    // finds an entered R717, while has("R717") would find nothing.
    bool has(std::string_view id) const {
        return std::any_of(m_present.begin(), m_present.end(),
                           [&](const std::string& present) { return canonicalId(present) == id; });
    }
    bool hasAny(std::initializer_list<std::string_view> ids) const {
        return std::any_of(ids.begin(), ids.end(), [&](std::string_view id) { return has(id); });
    }

    std::set<std::string> m_present;
    double m_firstH2SFraction = 0.0;
};

// Texts show temperatures and pressures truncated toward zero; a value that is
// not a finite number (a failed gas state upstream) shows as "nan" or "inf".
std::string integerText(double value) {
    // The smallest 64-bit integer doubles as the marker for a failed conversion. Truncation can
    // make both numbers of a message equal: 100.4 °C against a limit of 100 °C reads "100°C >
    // limit 100°C".
    constexpr std::int64_t kNotRepresentable = std::numeric_limits<std::int64_t>::min();
    const std::int64_t truncated = util::truncToInt<std::int64_t>(value, kNotRepresentable);
    if (truncated == kNotRepresentable) return util::sprintf("%g", value);
    return util::sprintf("%d", truncated);
}

// Collects the outcome for one material. The running score is not limited until finish(), so a
// bonus above 100 can still offset a later deduction: 100 + 8 + 5 - 3 gives 110 and is reported as
// 100.
class Verdict {
public:
    explicit Verdict(RingMaterial material) { m_result.material = material; }

    void add(double points) { m_score += points; }
    // Replaces the score and drops the points added so far, so it belongs before the first add().
    void setScore(double score) { m_score = score; }
    void warn(std::string text) { m_result.warnings.push_back(std::move(text)); }
    // Only the first reason is kept, so the order of the rules decides which one is shown: nylon
    // at 120 °C in H2S reports the temperature, not the gas.
    void exclude(std::string reason) {
        m_result.isExcluded = true;
        if (!m_result.exclusionReason) m_result.exclusionReason = std::move(reason);
    }

    MaterialSuitabilityEngine::Result finish() {
        // std::clamp lets NaN through because both of its comparisons are false; the finite test
        // then makes it 0, so the sort never compares a NaN.
        const double clamped = std::clamp(m_score, 0.0, 100.0);
        m_result.score = m_result.isExcluded || !std::isfinite(clamped) ? 0.0 : clamped;
        // Moves the result out, so finish() may be called only once per Verdict.
        return std::move(m_result);
    }

private:
    MaterialSuitabilityEngine::Result m_result;
    double m_score = 100.0;
};

}  // namespace

double MaterialSuitabilityEngine::pressureLimitBar(RingMaterial material) {
    switch (material) {
        case RingMaterial::Nylon: return 80.0;
        case RingMaterial::PeekCF: return 500.0;
        case RingMaterial::Steel: return 1000.0;
        // PEEK takes this branch, as does a value outside the enumeration.
        default: return 350.0;
    }
}

// An exclusion does not end the rules for a material: later ones still add warnings, and the score
// is forced to 0 only at the end.
std::vector<MaterialSuitabilityEngine::Result> MaterialSuitabilityEngine::evaluate(
    const std::vector<model::GasFraction>& gasMixture, CorrosionSeverity corrosionSeverity, bool lubricated,
    bool liquidsPresent, bool solidsPresent, std::optional<double> tDisC, double pDisBar, double bounceRisk, double flutterRisk,
    double impactVelocityMs) {
    const GasChemistry gas(gasMixture, liquidsPresent);
    const double p = pDisBar;

    std::vector<Result> results;
    results.reserve(model::kAllRingMaterials.size());
    for (RingMaterial material : model::kAllRingMaterials) {
        Verdict v(material);
        const bool peek = material == RingMaterial::Peek;
        const bool nylon = material == RingMaterial::Nylon;
        const bool peekCF = material == RingMaterial::PeekCF;
        const bool steel = material == RingMaterial::Steel;

        // Service limits.
        const double tLimit = maxServiceTempC(material);
        // The comparison is strict, so a material exactly at its limit is still rated, with a
        // warning and 80 points from this rule.
        if (tDisC && *tDisC > tLimit) {
            v.exclude("T_dis " + integerText(*tDisC) + "°C > limit " + integerText(tLimit) + "°C");
        } else if (tDisC && *tDisC > 0.85 * tLimit) {
            v.warn("T_dis near limit (" + integerText(*tDisC) + "/" + integerText(tLimit) + "°C)");
            // Falls linearly from 100 at 85 % of the limit to 80 at the limit. For PEEK with 240
            // °C the range starts at 204 °C, and 222 °C gives 100 - 20 · 18 / 36 = 90.
            v.setScore(100.0 - 20.0 * (*tDisC - 0.85 * tLimit) / (0.15 * tLimit));
        }
        const double pLimit = pressureLimitBar(material);
        if (p > pLimit) {
            v.exclude("p_dis " + integerText(p) + " bar > limit " + integerText(pLimit) + " bar");
        } else if (p > 0.8 * pLimit) {
            // Unlike the temperature rule this is a flat deduction: PEEK with a 350 bar limit
            // loses 10 points anywhere above 280 bar up to the limit.
            v.warn("p_dis near limit (" + integerText(p) + "/" + integerText(pLimit) + " bar)");
            v.add(-10.0);
        }

        // Chemistry and weight of each material.
        if (peek || peekCF) {
            const std::string incompatible = gas.presentOf(kPeekExclusions);
            if (!incompatible.empty()) v.exclude("Incompatible: " + incompatible);
            if (gas.sour) {
                v.add(-5.0);
                v.warn(peek ? "H₂S/sour: PEEK — verify grade" : "H₂S/sour: PEEK-CF — verify grade");
            }
            if (gas.hydrogen) {
                v.add(-3.0);
                v.warn("H₂ permeation risk at high p");
            }
            if (peekCF) {
                // Above 150 bar and 0.4 m/s the two bonuses add up to 13 points.
                if (p > 150.0) v.add(8.0);
                if (impactVelocityMs > 0.4) v.add(5.0);
            }
        } else if (nylon) {
            const std::string incompatible = gas.presentOf(kNylonExclusions);
            if (!incompatible.empty()) v.exclude("Incompatible: " + incompatible);
            if (gas.chemicalAttack) v.exclude("Chemical attack (sour/acid/NH₃)");
            if (gas.oxygen) {
                v.add(-10.0);
                v.warn("PA oxidation at elevated T");
            }
            if (gas.hydrogen) v.add(-5.0);
        } else if (steel) {
            v.add(-25.0);
            v.warn("Heavy (7850 kg/m³): high impact force → seat wear");
            if (gas.sour) {
                // The sour flag starts at a fraction of 0.001 and the heavier deduction above
                // 0.002: H2S at 0.0015 costs steel 8 points, at 0.003 it costs 20.
                if (gas.firstH2SFraction() > kSourH2SMoleFraction) {
                    v.add(-20.0);
                    v.warn("H₂S SSC risk — verify NACE MR0103");
                } else {
                    v.add(-8.0);
                    v.warn("Trace H₂S — SSC check recommended");
                }
            }
            // The steps exclude each other: at 300 bar steel gains 20, not 28, which together with
            // the weight deduction leaves 95.
            if (p > 250.0)
                v.add(20.0);
            else if (p > 150.0)
                v.add(8.0);
            // Without a discharge temperature steel gets no bonus for hot service.
            if (tDisC && *tDisC > 200.0) v.add(15.0);
            if (flutterRisk > 0.4) {
                v.add(-15.0);
                v.warn("Low damping: flutter risk with steel");
            }
            if (gas.oxygen) {
                v.add(-5.0);
                v.warn("Oxidation risk");
            }
        }

        // Dynamics.
        if (bounceRisk > 0.5) {
            if (peek) v.add(3.0);
            if (nylon) v.add(5.0);
            if (steel) v.add(-10.0);
        }
        // For PEEK-CF this comes on top of the bonus above 0.4 m/s, so 0.7 m/s earns it 5 + 6 = 11
        // points.
        if (impactVelocityMs > 0.6) {
            if (peek) v.add(3.0);
            if (peekCF) v.add(6.0);
            if (nylon) {
                v.add(-8.0);
                v.warn("Impact risk: PA brittle at high velocity");
            }
        }

        // Corrosion.
        if (corrosionSeverity == CorrosionSeverity::Mild) {
            if (steel) {
                v.add(-10.0);
                v.warn("Corrosive service: coated/stainless element advised");
            }
            if (nylon) {
                v.add(-25.0);
                v.warn("Corrosive service: PA moisture/acid uptake");
            }
        } else if (corrosionSeverity == CorrosionSeverity::Severe) {
            if (steel) {
                v.add(-20.0);
                v.warn("Severe corrosion: stainless element required (17-7 PH / Hastelloy)");
            }
            if (peek) {
                v.add(-5.0);
                v.warn("Severe corrosion: PEEK resists organic acids — verify grade vs acid list");
            }
            if (nylon) v.exclude("Severe corrosive service — PA attacked by organic acids");
        }
        // Adds to the corrosion rule: severe corrosion with wet CO₂ costs steel 20 + 10 = 30
        // points.
        if (steel && gas.wetCO2) {
            v.add(-10.0);
            v.warn("Wet CO₂ (carbonic acid): stainless element/seat required");
        }

        // Lubrication, liquids, solids.
        if (!lubricated) {
            if (steel) {
                v.add(-12.0);
                v.warn("Dry-running: metal element on metal seat galls");
            }
            if (nylon) {
                v.add(-15.0);
                v.warn("Dry-running: PA needs lubrication");
            }
            if (peek || peekCF) v.add(3.0);
        }
        // Liquids cost steel no points here, but they also make any CO2 present count as wet,
        // which has already cost it 10 above.
        if (liquidsPresent) {
            if (nylon) {
                v.add(-12.0);
                v.warn("Liquids: PA hydrolysis + slug impact");
            }
            if (peek) {
                v.add(-3.0);
                v.warn("Liquids: slug-impact loading — check lift/impact margins");
            }
            if (peekCF) v.warn("Liquids: slug-impact loading — CF stiffness helps");
            if (steel) v.warn("Liquids: slug-impact loading");
        }
        if (solidsPresent) {
            if (nylon) {
                v.add(-10.0);
                v.warn("Solids: abrasive wear on soft PA");
            }
            if (peek) {
                v.add(-4.0);
                v.warn("Solids: abrasive wear — consider PEEK-CF");
            }
            if (peekCF) v.add(5.0);
            if (steel) v.add(3.0);
        }

        results.push_back(v.finish());
    }

    // Without the temperature they are judged at, none is ranked.
    if (tDisC) std::ranges::stable_sort(results, std::ranges::greater{}, &Result::score);
    // Excluded materials hold a score of 0, the same as a rated one whose points ran out, so
    // isExcluded and not the score tells them apart.
    return results;
}

// The first matching case wins, from the harshest service to the mildest, so moving a case changes
// the advice. Pressure and temperature count only in the last one.
MaterialSuitabilityEngine::HousingRecommendation MaterialSuitabilityEngine::recommendHousing(
    const std::vector<model::GasFraction>& gasMixture, CorrosionSeverity corrosionSeverity, bool liquidsPresent,
    double pDisBar, std::optional<double> tDisC) {
    const GasChemistry gas(gasMixture, liquidsPresent);
    const bool corrosive = corrosionSeverity != CorrosionSeverity::None;

    // With severe corrosion covered by the first test, the second adds wet CO₂ at the mild grade.
    // Sour gas is caught here too, which is why the spring is chosen by the sour flag.
    if (corrosionSeverity == CorrosionSeverity::Severe || (gas.wetCO2 && corrosive)) {
        return {
            .housing = "Stainless steel 17-4 PH (EN 1.4542) or AISI 420 ESR",
            .seatFace = "Stainless seat + replaceable PEEK seat insert",
            .spring = gas.sour ? "Hastelloy C-276 (NACE MR0103)" : "17-7 PH stainless",
            .rationale = std::string("Severe corrosive service") +
                         (gas.wetCO2 ? " + wet CO₂ (carbonic acid in every condensate film)" : "") +
                         " — carbon-steel seats corrode/pit at the sealing land; use stainless internals throughout.",
        };
    }
    if (gas.sour) {
        return {
            .housing = "Carbon steel, NACE-compliant (HRC ≤ 22) or 17-4 PH H1150D",
            .seatFace = "Stainless or ENP-coated seat",
            .spring = "Hastelloy C-276 / Inconel X-750 (NACE MR0103)",
            .rationale = "Sour gas (H₂S) — sulfide stress cracking governs; hardened carbon-steel springs are "
                         "excluded by NACE MR0103.",
        };
    }
    // Wet CO₂ together with mild corrosion has already returned above, so exactly one of the two
    // conditions holds here and the rationale names the right one.
    if (gas.wetCO2 || corrosionSeverity == CorrosionSeverity::Mild) {
        return {
            .housing = "Carbon steel, electroless-nickel plated (ENP 25 µm) or 13% Cr",
            .seatFace = "Stainless 420 seat land or PEEK seat insert",
            .spring = "17-7 PH stainless",
            .rationale = gas.wetCO2
                             ? "Wet CO₂ → carbonic acid: protect the seat land — standard carbon steel pits at the "
                               "sealing line."
                             : "Mild corrosive service — plated internals give adequate margin.",
        };
    }
    // Both 150 limits are strict: exactly 150 bar keeps carbon steel, and exactly 150 °C keeps the
    // standard seat land.
    return {
        .housing = pDisBar > 150.0 ? "Alloy steel 42CrMo4, standard" : "Carbon steel (standard)",
        .seatFace = !tDisC ? "" : *tDisC > 150.0 ? "Hardened steel seat land" : "Standard machined seat land",
        .spring = "Music wire / chrome-silicon spring steel",
        .rationale = "Non-corrosive service — standard materials adequate.",
    };
}

}  // namespace hlm::analysis
