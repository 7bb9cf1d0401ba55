#pragma once
// Small helpers shared by the valve-motion solver tests: a hand-made flow result
// (so the cylinder data trace back to a few numbers), a strip stage left to the
// fallbacks, and finiteness checks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/physics/FlowResult.h"
#include "core/physics/ODEResult.h"

namespace hlm::test {

//! Head-end swept volume of one bore × stroke, crank end 90 % of it; line drops
//! 0.05 / 0.10 bar at the head end and 0.07 / 0.12 bar at the crank end.
inline physics::FlowResult handFlow(const model::CompressorParams& p) {
    physics::FlowResult f;
    f.Vdh = std::numbers::pi / 4.0 * p.boreDiameter * p.boreDiameter * p.stroke;
    f.Vdc = 0.9 * f.Vdh;
    f.dPSucHE = 0.05;
    f.dPDisHE = 0.10;
    f.dPSucCE = 0.07;
    f.dPDisCE = 0.12;
    // Both ends draw gas: their drops are drops their gas makes.
    f.capHE = 10.0;
    f.capCE = 9.0;
    return f;
}

//! The stage with every strip value left to the strip solvers' fallbacks: no
//! strip dimensions, stage spring rate or mass, one strip of 200 GPa steel.
inline model::CompressorParams withStripFallbacks(model::CompressorParams p) {
    p.reedLengthM = 0.0;
    p.reedWidthM = 0.0;
    p.reedThicknessM = 0.0;
    p.reedYoungGPa = 200.0;
    p.nStrips = 1;
    p.springK = 0.0;
    p.ringMass = 0.0;
    return p;
}

inline bool allFinite(const std::vector<double>& values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

//! Every number of the result finite and the six lists of one length.
inline void expectWellFormed(const physics::ODEResult& r) {
    const std::size_t n = r.theta.size();
    EXPECT_EQ(r.lift.size(), n);
    EXPECT_EQ(r.velocity.size(), n);
    EXPECT_EQ(r.gasForce.size(), n);
    EXPECT_EQ(r.springForce.size(), n);
    EXPECT_EQ(r.impactTrace.size(), n);
    for (const auto* list : {&r.theta, &r.lift, &r.velocity, &r.gasForce, &r.springForce, &r.impactTrace})
        EXPECT_TRUE(allFinite(*list));
    for (double v : {r.maxVelocity, r.maxImpactVelocity, r.openFraction, r.bounceRisk, r.flutterRisk, r.composite,
                     r.maxDeltaPressureBar, r.closeAngleDeg})
        EXPECT_TRUE(std::isfinite(v)) << r.logMessage;
    EXPECT_GE(r.bounceCount, 0);
    EXPECT_FALSE(r.logMessage.empty());
}

//! The result of a refused run: nothing recorded, every number zero.
inline void expectZeroRun(const physics::ODEResult& r) {
    EXPECT_TRUE(r.theta.empty() && r.lift.empty() && r.velocity.empty() && r.gasForce.empty() &&
                r.springForce.empty() && r.impactTrace.empty());
    EXPECT_EQ(r.bounceCount, 0);
    for (double v : {r.maxVelocity, r.maxImpactVelocity, r.openFraction, r.bounceRisk, r.flutterRisk, r.composite,
                     r.maxDeltaPressureBar, r.closeAngleDeg})
        EXPECT_EQ(v, 0.0);
    EXPECT_NE(r.logMessage.find("no run"), std::string::npos) << r.logMessage;
}

}  // namespace hlm::test
