#pragma once
// The analysis service: one stage of a project in, one AnalysisResult out.
// Each engine runs its operations one at a time on its own worker; several
// engines may run at once (the pipeline itself is a pure function).
#include <functional>
#include <future>
#include <utility>
#include <vector>

#include "core/analysis/AnalysisResult.h"
#include "core/analysis/SerialExecutor.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"
#include "core/model/HLMProject.h"
#include "core/physics/CylinderPressureTable.h"
#include "core/physics/EOSResult.h"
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
                                     const std::vector<model::GasFraction>& mixture, const physics::EOSResult& eosSuc);

    //! The working copy of the stage the solvers read: kReal = polytropicN (the
    //! exponent n), step and iteration counts, lifts, and the element defaults of
    //! the valve type for every element value not above 0. Counts are bounded.
    static model::CompressorParams completeInputs(const model::CompressorParams& stage, double polytropicN);

    //! Signature of the ring and plate valve-motion solver (RK4ODESolver::solve).
    using RingPlateSolver = std::function<physics::ODEResult(const model::CompressorParams&, const physics::FlowResult&,
                                                             bool isDischarge, double liftM, double springK,
                                                             double pulsationFactor, double crankOffset,
                                                             bool recordTraces)>;

    //! One valve end with the solver of the valve type. A ring or plate run whose
    //! bounceCount reaches odeStepsPerRev − 1 is solved once more with 30 % of
    //! the preload, and that second result stands. `ringPlateSolver` replaces
    //! RK4ODESolver::solve when given. `pressure`: the end's shared cylinder
    //! pressure table (valveEndPressureTable), or none.
    static physics::ODEResult solveValveEnd(const model::CompressorParams& completed, const physics::FlowResult& flow,
                                            bool isDischarge, double liftM, double pulsationFactor, double crankOffset,
                                            const RingPlateSolver& ringPlateSolver = {},
                                            const std::shared_ptr<const physics::CylinderPressureTable>& pressure = {});

    //! Fills zAvg, the heads, the powers and tDisIsentropicK of `r` from its
    //! eosSuc, eosDis and flowResult. Suction temperature [K], pressures [bar abs],
    //! isentropic exponent k and polytropic exponent n.
    static void fillThermodynamicValues(AnalysisResult& r, double suctionTempK, double ps, double pd, double k,
                                        double n);

    //! Fills the ideal indicator diagrams of both ends and the works, efficiencies,
    //! mean effective pressures and indicated power from `completed` and the
    //! pressure drops and eosSuc already in `r`.
    static void fillIndicatorDiagrams(AnalysisResult& r, const model::CompressorParams& completed, double ps,
                                      double pd, double n);

    //! Fills impact stress, contact pressure and PV, dew point and (ring/plate
    //! family only) thermal stress from the ring material, the head-end valve
    //! motion and tDis already in `r`.
    static void fillMaterialValues(AnalysisResult& r, const model::CompressorParams& completed, double suctionTempK,
                                   double ps, double pd, bool ringPlate);
    //! @}

private:
    SerialExecutor m_executor;
};

}  // namespace hlm::analysis
