#pragma once
// The bands of the health score's grade (HealthScore::grade): the lowest total of
// each grade, for every place that names or draws the grades.

namespace hlm::model {

//! @name Lowest totals of the grades [points of 120]
//! @{
inline constexpr double kExcellentFromPoints = 102.0;
inline constexpr double kGoodFromPoints = 84.0;
inline constexpr double kModerateFromPoints = 60.0;
//! @}

}  // namespace hlm::model
