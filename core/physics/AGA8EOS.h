#pragma once
// The model the system calls "AGA-8": compressibility from a Pitzer-type virial
// correlation on pseudo-critical properties (Abbott's B0/B1, as in Smith, Van
// Ness & Abbott, with a third-virial term), mixture parameters from Peng-Robinson.
// A virial form is sound only at low reduced pressure; where its guards fire it
// hands back the Peng-Robinson state with a note.
#include "core/model/GasFraction.h"
#include "core/physics/EOSResult.h"
#include "core/physics/GasMixture.h"

#include <span>

namespace hlm::physics {

//! Note set on a state that the virial model could not describe.
inline constexpr const char* kVirialOutOfRangeNote =
    "AGA-8: virial model out of range here; Peng-Robinson state reported";

//! The virial compressibility before the 0.1 floor, and its parts.
struct VirialCompressibility {
    double Tr = 0.0;  //!< T / Tpc [-]
    double Pr = 0.0;  //!< p / Ppc [-]
    double B0 = 0.0;  //!< 0.083 − 0.422/Tr^1.6 [-]
    double B1 = 0.0;  //!< 0.139 − 0.172/Trc^4.2, Trc = max(Tr, 0.5) [-]
    double C = 0.0;   //!< 0.0168 − 0.0365/Trc³ [-]
    double Z = 0.0;   //!< 1 + Pr(B0 + ωB1)/Tr + Pr²C/Tr² [-]

    bool operator==(const VirialCompressibility&) const = default;
};

struct AGA8EOS {
    //! Gas state of the mixture at temperatureK [K] and pressurePa [Pa].
    //! Without a composition, with no known component, or where the virial form
    //! leaves its range (Z at the 0.1 floor or molar volume not above bMix), the
    //! Peng-Robinson result for the same arguments, with a note.
    static EOSResult compute(std::span<const model::GasFraction> mixture, double temperatureK,
                             double pressurePa);
    //! The state of already composed mixture entries.
    static EOSResult computeComposed(std::span<const MixtureEntry> entries, double temperatureK,
                                     double pressurePa);

    //! The correlation itself at reduced conditions with the mixture acentric factor.
    static VirialCompressibility virialZ(double Tr, double Pr, double omega) noexcept;
};

}  // namespace hlm::physics
