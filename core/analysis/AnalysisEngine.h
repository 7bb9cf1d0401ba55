#pragma once
// The analysis service: one stage of a project in, one AnalysisResult out.
// Each engine runs its operations one at a time on its own worker; several
// engines may run at once (the pipeline itself is a pure function).
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/analysis/AnalysisResult.h"
#include "core/analysis/SerialExecutor.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/EOSResult.h"
#include "core/physics/EulerPulsationResult.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"
#include "core/physics/ValveFlowEngine.h"

namespace hlm::analysis {

class AnalysisEngine {
public:
    AnalysisEngine() = default;

    //! Analyses `params` of the project with its gas mixture on the engine's worker.
    std::future<AnalysisResult> analyze(model::HLMProject project);

    //! Runs any job on the engine's worker, after the jobs already queued (the
    //! optimizer's operations use this, so they never overlap an analysis).
    template <typename F>
    auto submit(F&& job) {
        return m_executor.submit(std::forward<F>(job));
    }

    //! The single-stage pipeline itself, synchronous and pure. `sink` receives the
    //! flow engine's diagnostic line (standard output when empty).
    static AnalysisResult runPipeline(const model::HLMProject& project, const physics::FlowDiagnosticSink& sink = {});

    //! @name Steps of the pipeline
    //! Pure steps of runPipeline, callable alone so each rule can be checked
    //! without contriving a whole stage that reaches it.
    //! @{

    //! Isentropic exponent: a locked `kReal` strictly between 1 and 3; else the
    //! suction state's kReal when strictly between 1.05 and 2.5; else the
    //! mixture's ideal-gas value Cp/max(Cp − R, 0.01), Cp the mole-weighted Cp0
    //! of the known components over max(Σ molPercent, 1).
    static double isentropicExponent(const model::CompressorParams& stage,
                                     std::span<const model::GasFraction> mixture, const physics::EOSResult& eosSuc);

    //! The stage's isentropic compression from (Ts [K], ps) to pd [bar abs]: with a
    //! locked kReal in (1, 3), that exponent and Ts·r^((k−1)/k); otherwise the
    //! real-gas isentrope of the equation of state (volume exponent of p·vᵏ
    //! through both ends, end temperature from equal entropy), and
    //! isentropicExponent with the ideal temperature ratio when the states give
    //! no isentrope.
    static CompressionPath isentropicCompression(const model::CompressorParams& stage,
                                                 std::span<const model::GasFraction> mixture,
                                                 const physics::EOSResult& eosSuc, double suctionTempK, double ps,
                                                 double pd);

    //! The compression and re-expansion the cylinder follows, and the discharge
    //! temperature it reaches, before any wall-heat correction: a polytropicN the
    //! user gave in (1, 3), with Ts·r^((n−1)/n); otherwise the stage's `isentrope`
    //! (a locked kReal, else the gas's real-gas isentrope). A kReal that is not
    //! locked is never an exponent. The one rule of the single-stage analysis,
    //! the multi-stage chain and the optimizer.
    static CompressionPath cylinderCompression(const model::CompressorParams& stage,
                                               const CompressionPath& isentrope, double suctionTempK, double ps,
                                               double pd);

    //! The working copy of the stage the solvers read: kReal = polytropicN (the
    //! exponent n), step and iteration counts, lifts, and the element defaults of
    //! the valve type for every element value not above 0. Counts are bounded.
    static model::CompressorParams completeInputs(const model::CompressorParams& stage, double polytropicN);

    //! Why a stage whose valves pass no gas (FlowResult::delivers) has no score.
    static constexpr std::string_view kNoDeliveryReason =
        "no delivery: the valves pass no gas (volumetric efficiency 0), so there is no score";

    //! @name Bounds of a compression exponent (polytropicN given, a locked kReal)
    //! @{
    static constexpr double kMinCompressionExponent = 1.0;  //!< exclusive
    static constexpr double kMaxCompressionExponent = 3.0;  //!< exclusive
    //! @}

    //! Inputs given but outside their range in the bounds table
    //! (model::physicalBounds, the one the editors and the assistant read), each
    //! named (inputName) with its range: every field of the table. A value of 0
    //! is "not given" where the range leaves it out (the analysis supplies its
    //! default; speed, bore, stroke and the pressures at 0 or less are missing
    //! inputs instead), and where 0 means the default the completed copy's value
    //! is checked. A kReal counts only when locked without a polytropicN in (1, 3),
    //! the exponent the cylinder then follows, and then even at 0.
    static std::vector<std::string> outOfRangeInputs(const model::CompressorParams& stage,
                                                     const model::CompressorParams& completed);
    //! How the input check names a field of the bounds table: plain words for the
    //! essential inputs ("bore diameter"), otherwise its key.
    static std::string_view inputName(std::string_view field);

    //! Every reason the stage's inputs are refused, in plain words: essential
    //! inputs missing (speed, bore, stroke, pressures not above 0, discharge not
    //! above suction, no known gas component at a share above 0), then those out
    //! of range (outOfRangeInputs on the completed copy), and where all stand, a
    //! suction or discharge state the Peng-Robinson equation finds liquid (with
    //! either equation of state: the analysis works a gas). Empty: the stage may be
    //! computed. The one check of the single-stage analysis, the multi-stage
    //! chain, the optimizer and the report.
    static std::vector<std::string> rejectedInputs(const model::CompressorParams& stage,
                                                   std::span<const model::GasFraction> mixture);

    //! One refused input: the field it concerns and why, in plain words.
    struct RejectedInput {
        std::string field;   //!< the record's field name; "gasMixture" for the mixture
        std::string reason;  //!< as rejectedInputs gives it

        bool operator==(const RejectedInput&) const = default;
    };
    //! The reasons of rejectedInputs, in the same order, each with the field it concerns, so
    //! that an editor can mark the fields a refused run names (the discharge pressure for
    //! a discharge not above suction).
    static std::vector<RejectedInput> rejectedInputFields(const model::CompressorParams& stage,
                                                          std::span<const model::GasFraction> mixture);

    //! Signature of the ring and plate valve-motion solver (RK4ODESolver::solve).
    using RingPlateSolver = std::function<physics::ODEResult(const model::CompressorParams&, const physics::FlowResult&,
                                                             bool isDischarge, double liftM, double springK,
                                                             double pulsationFactor, double crankOffset,
                                                             physics::TraceRecording recording)>;

    //! One valve end with the solver of the valve type. A ring or plate run whose
    //! bounceCount reaches odeStepsPerRev − 1 is solved once more with 30 % of
    //! the preload, and that second result stands. `ringPlateSolver` replaces
    //! RK4ODESolver::solve when given. `pressure`: the end's shared cylinder
    //! pressure table (sharedValveEndPressureTable), or none. `recording`: what a ring,
    //! plate or poppet run records; a strip's run records every list.
    static physics::ODEResult solveValveEnd(const model::CompressorParams& completed, const physics::FlowResult& flow,
                                            bool isDischarge, double liftM, double pulsationFactor, double crankOffset,
                                            const RingPlateSolver& ringPlateSolver = {},
                                            const std::shared_ptr<const physics::CylinderPressureTable>& pressure = {},
                                            physics::TraceRecording recording = physics::TraceRecording::Full);

    //! The valve-motion runs of a stage: both valves at the head end, and at the
    //! crank end (offset π, its head-end valve counts zeroed) where the cylinder
    //! has valves at both ends and the crank end on both sides. Each end's two runs share its cylinder pressure
    //! table; the runs go side by side. The one dispatch of the analysis and of the
    //! optimizer's candidates, so that a design shows the same motion in both. `recording`: what
    //! the runs record of their samples (solveValveEnd); the optimizer draws no chart of a candidate.
    struct ValveMotionRuns {
        physics::ODEResult suction;
        physics::ODEResult discharge;
        std::optional<physics::ODEResult> crankEndSuction;
        std::optional<physics::ODEResult> crankEndDischarge;
    };
    static ValveMotionRuns valveMotionRuns(const model::CompressorParams& completed, const physics::FlowResult& flow,
                                           double liftSucM, double liftDisM, double pulsationFactor,
                                           physics::TraceRecording recording);

    //! The port check of a stage's valve flow: curtain and spouting velocities for the valves the
    //! cylinder pressure picks (the head end's, the crank end's without head-end valves), and whether
    //! the flow chokes at each cylinder end, judged from that end's own drops: the larger of the loss
    //! model's peak and the API 618 drop of a valve that opens, at most what its motion holds
    //! (`api618Drop` for the picked valves, whose runs are `odeSuc`, `odeDis`; the crank end's of a
    //! double-acting stage worked from `ceSuc`, `ceDis`). The single-stage analysis, the chain and the
    //! optimizer judge choking by it.
    static PortVelocCoeffResult portCheck(const model::CompressorParams& completed, const physics::EOSResult& eosSuc,
                                          const physics::EOSResult& eosDis, const physics::FlowResult& flow,
                                          const ValvePressureDropResult& api618Drop, const physics::ODEResult& odeSuc,
                                          const physics::ODEResult& odeDis,
                                          const std::optional<physics::ODEResult>& ceSuc,
                                          const std::optional<physics::ODEResult>& ceDis);

    //! The stage's pulsation over its whole network (pipes and any bottles) from the suction
    //! state, its waves travelling at the state's real-gas speed of sound (physics::realGasSpeedOfSound,
    //! the flow result's cSoundSucMs). Its pulsation factor drives the flow and the valve motion of the
    //! analysis and of every optimizer candidate alike.
    static physics::EulerPulsationResult stagePulsation(const model::CompressorParams& stage,
                                                        const physics::EOSResult& eosSuc);

    //! zAvg, the heads, the powers, tDisIsentropicK and both exponents from the
    //! gas states and the flow result. Suction temperature [K], pressures
    //! [bar abs], the isentropic compression and the compression exponent n. The isentropic head is ∫v dp along
    //! p·vᵏ = const from the suction state: k/(k−1)·Zs·R·Ts·(r^((k−1)/k) − 1).
    static ThermodynamicValues thermodynamicValues(const physics::EOSResult& eosSuc, const physics::EOSResult& eosDis,
                                                   const physics::FlowResult& flow, double suctionTempK, double ps,
                                                   double pd, const CompressionPath& isentrope, double n);

    //! The ideal indicator diagrams of both ends and the works, efficiencies, mean
    //! effective pressures and indicated power, from `completed`, the flow
    //! result's pressure drops and the isentropic exponent of the reference cycle.
    //! An end without suction and discharge valves has no diagram.
    static IndicatorDiagramValues indicatorDiagrams(const model::CompressorParams& completed,
                                                    const physics::FlowResult& flow, double isentropicExponent,
                                                    double ps, double pd, double n);

    //! Impact stress, contact pressure and PV, dew point and (ring/plate family
    //! only) thermal stress from the element material, the head-end impact
    //! velocities [m/s] and the polytropic discharge temperature [K].
    static MaterialValues materialValues(const model::CompressorParams& completed, double vImpactSucMs,
                                         double vImpactDisMs, double tDisK, double suctionTempK, double ps, double pd,
                                         bool ringPlate);
    //! @}

private:
    SerialExecutor m_executor;
};

}  // namespace hlm::analysis
