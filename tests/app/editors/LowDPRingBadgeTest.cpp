// The low-ΔP capsule of the stage grid: its text, and when it stays empty.
#include <gtest/gtest.h>

#include "app/editors/LowDPRingBadge.h"

using namespace hlm;
using namespace hlm::app::editors;

// One capsule takes three diagnostics in turn, so it must also hide again after being shown. The
// last one is Critical yet stays hidden: the valve kind is decisive before the severity. The ΔP of
// 0.42 is written with two decimals.
TEST(LowDPRingBadge, ShownOnlyForRingValvesPastOk) {
    analysis::LowDPRingDiagnostic d;
    d.isRingValve = true;
    d.deltaP = 0.42;
    d.overall = analysis::LowDPRingDiagnostic::Severity::Warning;
    LowDPRingBadge badge;
    badge.setDiagnostic(d, 1.0);
    EXPECT_FALSE(badge.isHidden());
    EXPECT_TRUE(badge.text().endsWith(QStringLiteral("Low-ΔP: Warning (ΔP=0.42 bar)")));
    d.overall = analysis::LowDPRingDiagnostic::Severity::Ok;
    badge.setDiagnostic(d, 1.0);
    EXPECT_TRUE(badge.isHidden());
    d.isRingValve = false;
    d.overall = analysis::LowDPRingDiagnostic::Severity::Critical;
    badge.setDiagnostic(d, 1.0);
    EXPECT_TRUE(badge.isHidden());
}
