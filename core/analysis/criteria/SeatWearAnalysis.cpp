/*
 * Estimates how fast closing impacts wear the seat and how long each valve end lasts. Material,
 * restitution, element mass and contact land are worked out once from the parameters, then one
 * lambda takes each end's impact speed through energy, wear rate and interval. The two ends
 * therefore differ only by their speed.
 */
#include "core/analysis/criteria/SeatWearAnalysis.h"

#include <algorithm>
#include <numbers>

#include "core/analysis/Materials.h"
#include "core/analysis/criteria/SeatGeometry.h"
#include "core/model/ElementMaterial.h"

namespace hlm::analysis {

namespace {

struct EndWear {
    double energyJ = 0.0;
    double wearRateMmPerKh = 0.0;
    double intervalHours = 0.0;
};

}  // namespace

double SeatWearAnalysis::restitutionUsed(double restitutionCoeff) {
    // The upper bound keeps 1 − e² at 0.0199 or more, so the division in analyze cannot reach zero
    // for an entered value of 1.
    return restitutionCoeff > 0.0 ? std::min(restitutionCoeff, kMaxRestitution) : kDefaultRestitution;
}

SeatWearResult SeatWearAnalysis::analyze(const model::CompressorParams& params, const ValveImpactResult& impact) {
    const model::RingMaterial material = model::elementMaterial(params);
    const double hardnessPa = seatHardnessMPa(material) * 1e6;
    const double wearCoeff = seatWearCoefficient(material) * (params.seatIsPeek ? 2.0 : 1.0);
    const double restitution = restitutionUsed(params.restitutionCoeff);

    const std::optional<double> mass = criterionElementMassKg(params);
    // Without an element mass or a positive speed the whole result stays zero, hardness and
    // coefficient included, so firstDoublePositive reports false.
    if (!mass || params.rpm <= 0.0) return {};

    // When the seat diameters give no mean, valveID stands in, but never less than 30 mm.
    const double meanDiameterM = meanSeatDiameterM(params).value_or(std::max(params.valveID, 0.03));
    const double landWidthM = params.ringWallThicknessM > 0.0005 ? params.ringWallThicknessM : 0.0015;
    const double contactAreaM2 = std::numbers::pi * meanDiameterM * landWidthM;

    const auto endWear = [&](double v) -> EndWear {
        // An impact at 1 mm/s or less yields zero for all three values; the interval of 0 here
        // means no impact was rated, not immediate wear-out.
        if (!(v > 0.001)) return {};
        EndWear end;
        end.energyJ = impactKineticEnergyJ(*mass, v) / (1.0 - restitution * restitution);
        if (!(contactAreaM2 > 1e-12)) {
            end.intervalHours = kMaxIntervalHours;
            return end;
        }
        // Archard volume k·E/H per revolution spread over the land: m/h, times 1e6 gives mm per 1000 h.
        end.wearRateMmPerKh = params.rpm * (wearCoeff * end.energyJ / hardnessPa) * 60.0 / contactAreaM2 * 1e6;
        // A rate of 0.05 mm per 1000 h reaches the 0.1 mm limit after 2000 h. Rates of 0.001 or
        // less end at the cap, and the tiny-rate test avoids dividing by zero.
        end.intervalHours = end.wearRateMmPerKh <= 1e-9
                                ? kMaxIntervalHours
                                : std::min(kWearLimitMm * 1000.0 / end.wearRateMmPerKh, kMaxIntervalHours);
        return end;
    };
    const EndWear suc = endWear(impact.impactVelSucMs);
    const EndWear dis = endWear(impact.impactVelDisMs);

    return {
        .energyPerRevSucJ = suc.energyJ,
        .energyPerRevDisJ = dis.energyJ,
        .wearRateSucMmPerKh = suc.wearRateMmPerKh,
        .wearRateDisMmPerKh = dis.wearRateMmPerKh,
        .maintIntervalSucHours = suc.intervalHours,
        .maintIntervalDisHours = dis.intervalHours,
        .ringHardnessMPa = hardnessPa / 1e6,
        .wearCoeff = wearCoeff,
    };
}

}  // namespace hlm::analysis
