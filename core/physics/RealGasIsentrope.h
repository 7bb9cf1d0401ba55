#pragma once
// The isentrope of a real gas. Along it p·vᵏ is constant only near the ideal
// gas, where κ = Cp/Cv; in a dense gas the volume exponent
// κ = −(v/p)(∂p/∂v)_s = (Cp/Cv)·(−v/p)(∂p/∂v)_T falls well below Cp/Cv, and the
// end temperature follows from s(T₂, p₂) = s(T₁, p₁) of the equation of state.
#include <span>

#include "core/model/EOSModel.h"
#include "core/model/GasFraction.h"
#include "core/physics/EOSResult.h"

namespace hlm::physics {

//! An isentropic compression (or expansion) from (T₁, p₁) to p₂.
struct IsentropicPath {
    double endTemperatureK = 0.0;  //!< T₂ with s(T₂, p₂) = s(T₁, p₁) [K]
    //! ln(p₂/p₁) / ln(ρ₂/ρ₁): the exponent of p·vᵏ through both ends [-]
    double volumeExponent = 0.0;
    bool computed = false;  //!< false when the states give no isentrope (then both fields are 0)

    bool operator==(const IsentropicPath&) const = default;
};

struct RealGasIsentrope {
    //! Molar entropy of the state at temperatureK and pressurePa up to a
    //! constant: Cp0·ln T − R·ln p plus the Peng-Robinson residual
    //! R·ln(Z − B) + a′/(2√2 b)·ln((Z + (1+√2)B)/(Z + (1−√2)B)) [J/(mol K)].
    static double molarEntropy(const EOSResult& state, double temperatureK, double pressurePa);

    //! Local volume exponent (Cp/Cv)·(−V/p)(∂p/∂V)_T of a state, V = Z·R·T/p with
    //! T and p recovered from its A and B; the state's kReal when the slope or the
    //! heat capacities give none above 1.
    static double localVolumeExponent(const EOSResult& state);

    //! Exponent of the flow engine's re-expansion and power: the mean of the two
    //! states' local volume exponents.
    static double flowVolumeExponent(const EOSResult& suction, const EOSResult& discharge);

    //! The isentrope from (T₁, p₁) to p₂ with the chosen equation of state: T₂
    //! by bisection on the entropy, to 1 mK (at most 100 halvings).
    static IsentropicPath path(model::EOSModel eosModel, std::span<const model::GasFraction> mixture,
                               double t1K, double p1Pa, double p2Pa);
};

}  // namespace hlm::physics
