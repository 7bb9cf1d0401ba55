// The low-ΔP capsule of the stage grid: its text, and when it stays empty.
#include <gtest/gtest.h>

#include "app/editors/LowDPRingBadge.h"

using namespace hlm;
using namespace hlm::app::editors;

TEST(LowDPBadgeText, ShownOnlyForRingValvesPastOk) {
    analysis::LowDPRingDiagnostic d;
    d.isRingValve = true;
    d.deltaP = 0.42;
    d.overall = analysis::LowDPRingDiagnostic::Severity::Warning;
    EXPECT_EQ(lowDPBadgeText(d).value_or(""), "Low-ΔP: Warning (ΔP=0.4 bar)");
    d.overall = analysis::LowDPRingDiagnostic::Severity::Ok;
    EXPECT_FALSE(lowDPBadgeText(d).has_value());
    d.isRingValve = false;
    d.overall = analysis::LowDPRingDiagnostic::Severity::Critical;
    EXPECT_FALSE(lowDPBadgeText(d).has_value());
}
