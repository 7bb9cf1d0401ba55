#pragma once
// Peng-Robinson equation of state for mixtures (Peng & Robinson 1976), with
// van der Waals one-fluid mixing and no binary interaction coefficients.
#include "core/model/GasFraction.h"
#include "core/physics/EOSResult.h"
#include "core/physics/GasMixture.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace hlm::physics {

//! Ωa·R² and Ωb·R with the rounded constants 0.45724 and 0.07780, R = 8314 J/(kmol K).
inline constexpr double kPrOmegaAR2 = 0.45724 * kGasConstantJPerKmolK * kGasConstantJPerKmolK;
inline constexpr double kPrOmegaBR = 0.07780 * kGasConstantJPerKmolK;

//! Critical compressibility of the Peng-Robinson equation, Zc = 0.30740 (Peng & Robinson 1976).
inline constexpr double kPrCriticalZ = 0.30740;

//! Which phase a state is, as the Peng-Robinson equation decides it.
enum class FluidPhase : std::uint8_t { Gas, Liquid };

//! Real roots of a cubic; `count` is 1 or 3, unused slots are 0.
struct CubicRoots {
    std::array<double, 3> roots{};
    int count = 0;

    bool operator==(const CubicRoots&) const = default;
};

//! Heat capacities that follow from a state's Z and mixture parameters.
struct RealGasHeatCapacities {
    double CvReal = 0.0;  //!< [J/(mol K)]
    double CpReal = 0.0;  //!< [J/(mol K)]
    double kReal = 0.0;   //!< [-]

    bool operator==(const RealGasHeatCapacities&) const = default;
};

struct PengRobinsonEOS {
    //! Gas state of the mixture at temperatureK [K] and pressurePa [Pa].
    //! isValid is false (with a note) when the mixture has no composition, none of
    //! its ids is known, or the temperature or pressure is not above 0.
    static EOSResult compute(std::span<const model::GasFraction> mixture, double temperatureK,
                             double pressurePa);
    //! The state of already composed mixture entries.
    static EOSResult computeComposed(std::span<const MixtureEntry> entries, double temperatureK,
                                     double pressurePa);

    //! Real roots of Z³ − (1−B)Z² + (A − 3B² − 2B)Z − (AB − B² − B³) = 0 by the
    //! closed-form (Cardano / trigonometric) solution.
    static CubicRoots cubicRoots(double A, double B) noexcept;
    //! The largest root above B, else the largest root; at least 0.1.
    static double selectZ(const CubicRoots& roots, double B) noexcept;

    //! The phase of a state of reduced attraction A and co-volume B, the mixture taken as one fluid of
    //! its mixed a·α and b. At or above that fluid's critical temperature (A/B = a·α/(b·R·T) not above
    //! Ωa/Ωb) it is a gas, however dense. Below it, where the cubic has a liquid and a vapour root, the
    //! root of the lower fugacity is the stable one, so a state above the vapour pressure is liquid;
    //! where it has one root, that root is liquid when its molar volume is below the critical one,
    //! Z < Zc/Ωb·B (beyond the vapour root's spinodal).
    static FluidPhase phase(double A, double B) noexcept;

    //! CvReal = ideal Cv + Peng-Robinson residual Cv; CpReal = CvReal + T(∂p/∂T)²/(−∂p/∂V)
    //! at V = Z·R·T/p; kReal = Cp/Cv when 1.05 < Cp/Cv < 2.5, else Cp0/(Cp0 − R).
    //! Reads Z, B, Cp0, aMix, bMix, dAdT and d2AdT of the state.
    static RealGasHeatCapacities heatCapacities(const EOSResult& state, double temperatureK,
                                                double pressurePa) noexcept;

    //! The ideal carbon-dioxide placeholder with isValid false and the given note.
    static EOSResult failureState(double temperatureK, double pressurePa, std::string_view note);
};

}  // namespace hlm::physics
