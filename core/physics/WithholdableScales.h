#pragma once
// A seam for the tests: each figure the analysis may withhold as invalid, scaled where it is
// computed, so that every figure worked from it moves with it. A withheld figure feeds nothing:
// with its scale changed, nothing shown may move. Every scale is 1 but while a test holds a
// ScopedWithholdableScales.
#include <cstdint>

namespace hlm::physics {

//! The cylinder ends whose own figures a test scales: a stage may withhold them at one end and show them at
//! the other.
enum class ScaledEnds : std::uint8_t { Both, HeadEnd, CrankEnd };

struct WithholdableScales {
    double lossModelDrop = 1.0;         //!< the loss model's pressure drop of every valve
    double drawnFlow = 1.0;             //!< the volume each cylinder end draws in a second (its capacity)
    double gasVelocity = 1.0;           //!< the flow model's gas velocity through every valve
    double dischargeSoundSpeed = 1.0;   //!< the real gas's speed of sound at the discharge
    double dischargeTemperature = 1.0;  //!< the compression's discharge temperature [K]
    //! The ends whose drop, drawn flow and gas velocity are scaled; the other figures are the stage's.
    ScaledEnds ends = ScaledEnds::Both;

    //! `scale` at the head end (else the crank end): 1 at an end not scaled.
    double atEnd(double scale, bool headEnd) const {
        const bool scaled = ends == ScaledEnds::Both || (ends == ScaledEnds::HeadEnd) == headEnd;
        return scaled ? scale : 1.0;
    }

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
