#pragma once
// A seam for the tests: each figure the analysis may withhold as invalid, scaled where it is
// computed, so that every figure worked from it moves with it. A withheld figure feeds nothing:
// with its scale changed, nothing shown may move. Every scale is 1 but while a test holds a
// ScopedWithholdableScales.
namespace hlm::physics {

struct WithholdableScales {
    double lossModelDrop = 1.0;         //!< the loss model's pressure drop of every valve
    double drawnFlow = 1.0;             //!< the volume each cylinder end draws in a second (its capacity)
    double gasVelocity = 1.0;           //!< the flow model's gas velocity through every valve
    double soundSpeed = 1.0;            //!< the real gas's speeds of sound at suction and discharge
    double dischargeTemperature = 1.0;  //!< the compression's discharge temperature [K]

    bool operator==(const WithholdableScales&) const = default;
};

//! The scales in force.
const WithholdableScales& withholdableScales();

//! Puts `scales` in force for its lifetime. Tests only: no analysis may run on another thread
//! while one is made or ends.
class ScopedWithholdableScales {
public:
    explicit ScopedWithholdableScales(const WithholdableScales& scales);
    ~ScopedWithholdableScales();
    ScopedWithholdableScales(const ScopedWithholdableScales&) = delete;
    ScopedWithholdableScales& operator=(const ScopedWithholdableScales&) = delete;

private:
    WithholdableScales m_before;
};

}  // namespace hlm::physics
