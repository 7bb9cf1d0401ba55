#include "core/physics/FourDOFRingModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace hlm::physics {

namespace {

constexpr int kHarmonics = 6;
constexpr double kRiskFullDistance = 0.3;  // relative distance at which the risk index reaches 0

struct ModeText {
    const char* name;
    const char* description;
};

constexpr std::array<ModeText, 4> kModeTexts{{
    {"Rigid (spring-mass)", "Translation on spring — bounce mode"},
    {"Oval (n=2)", "Ring deforms to oval — primary flutter mode"},
    {"Triangular (n=3)", "Ring deforms to triangle — secondary flutter mode"},
    {"Square (n=4)", "Higher-order bending — usually above excitation range"},
}};

double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

// Relative distances divide by the mode frequency, or by 1 at or below 1 Hz.
double divisorOf(double frequencyHz) { return frequencyHz > 1.0 ? frequencyHz : 1.0; }

std::vector<double> modeShape(int id) {
    std::vector<double> shape(FourDOFRingModel::kShapePoints);
    for (int j = 0; j < FourDOFRingModel::kShapePoints; ++j) {
        shape[j] = std::cos(id * (j * std::numbers::pi / 18.0));
    }
    return shape;
}

}  // namespace

RingMode FourDOFRingModel::makeMode(int id, double frequencyHz, double excitationFrequencyHz) {
    const double f = frequencyHz;
    const double fe = excitationFrequencyHz;
    const double divisor = divisorOf(f);

    int nearest = 1;
    double nearestDistance = std::abs(fe - f);
    for (int h = 2; h <= kHarmonics; ++h) {
        const double distance = std::abs(h * fe - f);
        if (distance < nearestDistance) {  // strict: a tie keeps the lower harmonic
            nearestDistance = distance;
            nearest = h;
        }
    }

    const ModeText& text = kModeTexts[std::clamp(id - 1, 0, 3)];
    return {.id = id,
            .frequency = f,
            .name = text.name,
            .description = text.description,
            .isFlutterRisk = nearestDistance / divisor < kFlutterBand,
            .excitationRatio = nearest * fe / divisor};
}

double FourDOFRingModel::harmonicDistance(const RingMode& mode) {
    // excitationRatio is the nearest harmonic over the divisor, so the harmonic is ratio × divisor.
    const double divisor = divisorOf(mode.frequency);
    return std::abs(mode.excitationRatio * divisor - mode.frequency) / divisor;
}

FourDOFResult FourDOFRingModel::analyze(model::RingMaterial material, bool isPlate, double outerDiameterM,
                                        double innerDiameterM, double thicknessM, double massKg,
                                        double springRateNPerM, double rpm) {
    const double fe = finiteOrZero(rpm) / 60.0;
    const double k = std::max(finiteOrZero(springRateNPerM), 0.0);
    const double m = std::max(finiteOrZero(massKg), 1e-9);
    const double fSpringMass = std::sqrt(k / m) / (2.0 * std::numbers::pi);

    FourDOFResult result;
    result.fSpringMass = fSpringMass;
    if (isPlate) {
        result.modes = {makeMode(1, fSpringMass, fe)};
        result.flutterRiskIndex = 0.0;
        result.resonanceMarginPercent = 100.0;
        result.modeShapes = {std::vector<double>(kShapePoints, 1.0)};
        return result;
    }

    // Thin ring spanning radii 0.4·D … 0.5·D of the reference diameter.
    const double inner = finiteOrZero(innerDiameterM);
    const double D = inner > 0.001 ? inner : finiteOrZero(outerDiameterM);
    const double R = 0.45 * D;
    const double b = std::max(0.1 * D, 0.003);
    const double t = finiteOrZero(thicknessM);
    const double area = b * t;
    const double secondMoment = b * t * t * t / 12.0;
    const double E = model::youngsModulusPa(material);
    const double rho = model::densityKgM3(material);
    const double rRef = std::max(R, 0.001);
    // No cross-section (zero or negative thickness): no bending stiffness to speak of.
    const double omega = area > 0.0 ? std::sqrt(E * secondMoment / (rho * area * std::pow(rRef, 4))) : 0.0;

    result.modes = {
        makeMode(1, fSpringMass, fe),
        makeMode(2, kOvalCoefficient * omega, fe),
        makeMode(3, kTriangularCoefficient * omega, fe),
        makeMode(4, kSquareCoefficient * omega, fe),
    };

    // The rigid mode never competes: only bending modes can flutter the ring.
    std::size_t critical = 1;
    double deltaMin = 0.0;
    bool first = true;
    for (std::size_t i = 1; i < result.modes.size(); ++i) {
        const double fn = result.modes[i].frequency;
        for (int h = 1; h <= kHarmonics; ++h) {
            const double delta = std::abs(h * fe - fn) / divisorOf(fn);
            if (first || delta < deltaMin) {
                first = false;
                deltaMin = delta;
                critical = i;
            }
        }
    }
    result.criticalMode = result.modes[critical];
    result.flutterRiskIndex = std::clamp(1.0 - deltaMin / kRiskFullDistance, 0.0, 1.0);
    // The margin is the critical bending mode's: the rigid mode's closeness to a harmonic is its own
    // flag (rigidModeHarmonicDistance), never the margin.
    result.resonanceMarginPercent = 100.0 * deltaMin;
    for (const RingMode& mode : result.modes) result.modeShapes.push_back(modeShape(mode.id));
    return result;
}

}  // namespace hlm::physics
