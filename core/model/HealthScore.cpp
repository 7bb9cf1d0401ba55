#include "core/model/HealthScore.h"

namespace hlm::model {

double HealthScore::total() const {
    return velScore + lossScore + bounceScore + flutterScore + impactScore + sealingScore;
}

std::string_view HealthScore::grade() const {
    const double t = total();
    // Comparisons with NaN are false, so a NaN total falls through to "At Risk".
    if (t >= 102.0) return "Excellent";
    if (t >= 84.0) return "Good";
    if (t >= 60.0) return "Moderate";
    return "At Risk";
}

}  // namespace hlm::model
