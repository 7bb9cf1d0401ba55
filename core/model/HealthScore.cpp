#include "core/model/HealthScore.h"

#include "core/model/HealthGrades.h"

namespace hlm::model {

double HealthScore::total() const {
    return velScore + lossScore + bounceScore + flutterScore + impactScore + sealingScore;
}

std::string_view HealthScore::grade() const {
    const double t = total();
    // Comparisons with NaN are false, so a NaN total falls through to "At Risk".
    if (t >= kExcellentFromPoints) return "Excellent";
    if (t >= kGoodFromPoints) return "Good";
    if (t >= kModerateFromPoints) return "Moderate";
    return "At Risk";
}

}  // namespace hlm::model
