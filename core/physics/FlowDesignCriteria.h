#pragma once
// Second half of the valve flow engine: the textbook design criteria that are
// evaluated from the flow state just computed. Private to ValveFlowEngine.
#include "core/model/CompressorParams.h"
#include "core/physics/EOSResult.h"
#include "core/physics/FlowResult.h"

namespace hlm::physics::detail {

//! Intermediate quantities of the flow computation that the criteria read.
struct FlowCriteriaInput {
    double liftSucM = 0.0;            //!< h_s [m]
    double liftDisM = 0.0;            //!< h_d [m]
    double seatDiameterSucM = 0.0;    //!< D_seat,s [m]
    double seatDiameterDisM = 0.0;    //!< D_seat,d [m]
    double portDiameterSucM = 0.0;    //!< D_port,s [m]
    double portAreaSucM2 = 0.0;       //!< A_port,s of one valve [m²]
    double portAreaDisM2 = 0.0;       //!< A_port,d of one valve [m²]
    double flowAreaSucM2 = 0.0;       //!< A_s of one valve at the lift [m²]
    double flowAreaDisM2 = 0.0;       //!< A_d of one valve at the lift [m²]
    double poppetSeatAreaM2 = 0.0;    //!< seat bores the poppets of one valve close (poppet types) [m²]
    double meanDiameterSumSucM = 0.0; //!< Σ D_mean at D_seat,s [m]
    double meanDiameterSumDisM = 0.0; //!< Σ D_mean at D_seat,d [m]
    double zetaSuc = 0.0;             //!< ζ_s
    double flowHeM3s = 0.0;           //!< Q_he, actual suction flow of all head ends [m³/s]
    double flowCeM3s = 0.0;           //!< Q_ce [m³/s]
    bool headEndComplete = false;
    bool crankEndComplete = false;
    double suctionTemperatureK = 0.0; //!< T_s [K]
    double revPerS = 0.0;             //!< n [1/s]
    double cylinders = 1.0;           //!< N = max(nCylinders, 1)
    double kappaParams = 1.01;        //!< κ_p = max(kReal of the record, 1.01)
    double pressureRatio = 1.0;       //!< p_d / p_s (1 when p_s is not above 0)
};

//! Fills the design-criteria fields of `result` (the flow fields and the speeds of
//! sound must already be set).
void applyDesignCriteria(const model::CompressorParams& params, const EOSResult& eosSuc,
                         const FlowCriteriaInput& in, FlowResult& result);

}  // namespace hlm::physics::detail
