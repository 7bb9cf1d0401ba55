#pragma once
// Steady flow through the suction and discharge valves of one compressor stage:
// flow areas, loss coefficients, pressure drops, volumetric efficiencies, valve
// losses, gas velocities, powers, capacities, Reynolds and Mach numbers, seat
// leakage, and the textbook design criteria (Plastinin, Frenkel, element
// bending, spring surge and fatigue, creep).
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/FlowResult.h"
#include "core/physics/SeatGapLeak.h"

namespace hlm::physics {

//! Seat diameter a poppet's flow takes when none is entered or a smaller one is [m].
inline constexpr double kPoppetMinSeatDiameterM = 0.01;

//! Receives the engine's diagnostic line (without its line feed). The engine is
//! called from many optimizer threads at once, so a sink must be thread-safe.
using FlowDiagnosticSink = std::function<void(std::string_view line)>;

//! The default sink: writes the line and a line feed to standard output, one
//! whole line at a time under a process-wide mutex.
void writeFlowDiagnosticToStdout(std::string_view line);

//! The one lift-durability verdict (Frenkel Fig. VII.71) of the flow result and of every
//! optimizer candidate: a lift passes up to the limit, and wherever no limit was worked out
//! (0 or less); a lift that is not a number fails [mm].
bool liftWithinDurability(double liftMm, double limitMm);

//! Whether the API 618 reference velocity of `type` is the flow each cylinder end draws past its drops (plate,
//! channel and strip valves), not the piston's displacement (ring and poppet families): it rests on the flow
//! model as the capacity does.
bool referenceVelocityFromDrawnFlow(model::ValveType type);

struct ValveFlowEngine {
    //! @name Entry points
    //! @{
    //! Flow and design criteria of one stage at the given lifts [m]. `pulsationFactor`
    //! is the peak-to-mean pressure ratio of the pulsation system (1.0 without one).
    //! An empty `sink` sends the diagnostic line to standard output.
    static FlowResult compute(const model::CompressorParams& params, const EOSResult& eosSuc,
                              const EOSResult& eosDis, double liftSucM, double liftDisM,
                              double pulsationFactor, const FlowDiagnosticSink& sink = {});
    //! The computation itself; compute() hands its arguments on unchanged.
    static FlowResult computeImpl(const model::CompressorParams& params, const EOSResult& eosSuc,
                                  const EOSResult& eosDis, double liftSucM, double liftDisM,
                                  double pulsationFactor, const FlowDiagnosticSink& sink = {});
    //! computeImpl() with the loss model's effective flow area of every valve scaled by
    //! `flowAreaFactor`: the flow of a valve whose flow coefficient is that factor of its own,
    //! whatever its family works the area from (the Cv band's runs).
    static FlowResult computeWithFlowAreaFactor(const model::CompressorParams& params, const EOSResult& eosSuc,
                                                const EOSResult& eosDis, double liftSucM, double liftDisM,
                                                double pulsationFactor, double flowAreaFactor,
                                                const FlowDiagnosticSink& sink = {});
    //! compute() with the discharge lift of the record (CompressorParams::dischargeLiftM).
    static FlowResult computeAtDischargeLift(const model::CompressorParams& params,
                                             const EOSResult& eosSuc, const EOSResult& eosDis,
                                             double liftSucM, double pulsationFactor,
                                             const FlowDiagnosticSink& sink = {});
    //! @}

    //! @name Geometry and gas helpers
    //! @{
    //! Reference diameter of the discharge valve [m]: dischargeValveOD, else valveOD,
    //! else max(0.05, 0.35·bore) (each only when above 1 mm).
    static double dischargeSeatDiameter(const model::CompressorParams& params);

    //! Seat diameters D_seat,s and D_seat,d the flow areas are formed on [m]: the
    //! seat outer diameter when it lies above 0.3 and up to 1.0001 times the
    //! valve's reference diameter (valveOD, else max(0.05, 0.35·bore); for the
    //! discharge dischargeSeatDiameter), else the reference itself.
    struct SeatDiameters {
        double sucM = 0.0;
        double disM = 0.0;
        bool seatImplausible = false;  //!< a seat outer diameter was entered and set aside
        bool operator==(const SeatDiameters&) const = default;
    };
    static SeatDiameters seatDiameters(const model::CompressorParams& params);

    //! The inputs a ring sum is worked from, in the order they are tried.
    enum class RingSumSource : std::uint8_t { PerRingLists, SeatInnerDiameter, ChannelAndWall, Estimate };
    //! Sum of the mean ring diameters over the rings of one valve and how it was found.
    struct MeanDiameterSum {
        double sumM = 0.0;  //!< Σ D_mean [m]
        std::string info;   //!< e.g. "139 mm  (Case 3: 39% estimate)"
        RingSumSource source = RingSumSource::Estimate;
        double innermostBoreM = 0.0;  //!< inner diameter of the innermost ring the sum reaches down to [m]
        bool operator==(const MeanDiameterSum&) const = default;
    };
    //! Σ D_mean for seat diameter `seatDiameterM`: per-ring lists (case 0), the seat's
    //! inner diameter (1), channel width and ring wall (2), else a 39 % estimate (3).
    static MeanDiameterSum meanDiameterSum(const model::CompressorParams& params,
                                           double seatDiameterM);

    //! Length of the seat's sealing edge round one ring or plate valve, π·Σ D_mean, the
    //! perimeter its flow area is worked on [m].
    static double sealingPerimeterM(const model::CompressorParams& params, double seatDiameterM);

    //! Whether the flow area of this valve type is worked on Σ D_mean (not a plate's seat
    //! area or a poppet's seat contact).
    static bool flowAreaOnMeanDiameters(model::ValveType type);

    //! Loss-coefficient factor of the lift over the channel width, 1.0 … 1.4 (ring types).
    static double liftRatioZetaFactor(const model::CompressorParams& params, double liftSucM,
                                      double liftDisM);

    //! Dynamic viscosity [Pa·s]: the record's value when above 1e-8, else Sutherland's
    //! law for air scaled by √(MW/28.97).
    static double gasViscosity(const model::CompressorParams& params, double suctionTemperatureK,
                               double molarMassKgPerKmol);

    //! Share of a cylinder end's swept volume it draws in once its clearance gas has re-expanded
    //! from the cylinder's discharge to its suction pressure: 1 + c − c·R^(1/m), c the clearance
    //! fraction, R = (p_d + Δp_d)/(p_s − Δp_s), m the re-expansion exponent [-]. At or below 0 the
    //! clearance gas fills the whole stroke and the end draws no gas.
    static double drawnInShare(double clearance, double reexpansionRatio, double exponent);

    //! Residual seat gap h of a closed valve [m]: valveSeatGapMm when above 1e-5 mm, else 0.01 mm.
    static double seatGapM(const model::CompressorParams& params);

    //! The one leak through the residual seat gaps of closed valves (seatGapLeak): the flow
    //! engine's per-position leakage and the closed-period leak of the discharge valves both
    //! come from it. Driven by the stage's pressure difference max(p_d − p_s, 0) at the
    //! discharge density, round `sealingPerimeterM` of sealing edge (all valves of the position).
    static SeatGapFlow closedSeatLeak(const model::CompressorParams& params, double sealingPerimeterM,
                                      double dischargeDensityKgM3, double viscosityPas);
    //! @}

    //! @name Design-criteria helpers
    //! @{
    //! Seat channel width b [m]: the record's width when above 0.5 mm, else derived
    //! from the ring wall or the seat's inner diameter; 0 when nothing fits.
    static double effectiveChannelWidth(const model::CompressorParams& params, double diameterM);

    //! Plastinin flow coefficient α_ш over lift / channel width (Plastinin Fig. 6.9).
    static double alphaShCurve(double x);

    //! One row of Plastinin's Table 6.2: suction (вс) and discharge (н) loss integrals
    //! at the pressure ratios 2 to 5 for the row argument θ (`ae`).
    struct T62Row {
        double ae, vs2, n2, vs3, n3, vs4, n4, vs5, n5;
        bool operator==(const T62Row&) const = default;
    };
    //! Plastinin, Table 6.2.
    static constexpr std::array<T62Row, 8> kTable62{{
        {0.2, 0.01, 0.01, 0.01, 0.02, 0.02, 0.02, 0.03, 0.06},
        {0.4, 0.04, 0.03, 0.04, 0.06, 0.1, 0.08, 0.15, 0.23},
        {0.6, 0.09, 0.06, 0.09, 0.16, 0.25, 0.18, 0.34, 0.55},
        {0.8, 0.18, 0.16, 0.18, 0.3, 0.45, 0.32, 0.61, 1.0},
        {1.0, 0.35, 0.3, 0.3, 0.49, 0.73, 0.58, 1.0, 1.65},
        {1.5, 1.0, 1.0, 0.9, 1.3, 1.7, 1.3, 2.0, 2.8},
        {2.0, 1.7, 1.7, 1.6, 2.0, 2.7, 2.1, 3.1, 4.2},
        {3.0, 3.1, 3.0, 2.7, 3.4, 4.3, 3.6, 5.0, 6.7},
    }};

    //! Loss integrals (i_вс, i_н) at row argument θ and pressure ratio ε, linear in
    //! both; outside the table the end row or column applies. `rows` must not be empty.
    struct LossIntegrals {
        double suction = 0.0;    //!< i_вс
        double discharge = 0.0;  //!< i_н
        bool operator==(const LossIntegrals&) const = default;
    };
    static LossIntegrals interpolateT62(std::span<const T62Row> rows, double theta,
                                        double pressureRatio);
    //! @}
};

}  // namespace hlm::physics
