#pragma once
// Readings of a recorded lift trace (theta in rad, lift in mm) over its first
// crank revolution: the samples before the angle first wraps back.
#include <cstddef>
#include <optional>

#include "core/physics/ODEResult.h"

namespace hlm::analysis {

//! Mean open lift [mm] and its ratio to the rated lift [-].
struct OpenLift {
    double meanMm = 0.0;
    double ratio = 0.0;

    bool operator==(const OpenLift&) const = default;
};

//! Largest lift of the first revolution [mm]; 0 without samples.
double firstRevolutionMaxLift(const physics::ODEResult& record);

//! The sample is open as the run counts it (ODEResult::drivenOpen): driven by its cylinder and lifted.
//! A sample the record gives no flag for is not open.
bool sampleOpen(const physics::ODEResult& record, std::size_t i);

//! The element stands off its seat at the sample (ODEResult::lifted), driven or not; an open sample is lifted.
bool sampleLifted(const physics::ODEResult& record, std::size_t i);

//! The element is on its seat at the sample, or lands on it within the sample's step (a seat impact in
//! ODEResult::impactTrace): a flight that touches the seat between two lifted samples has landed.
bool sampleOnSeat(const physics::ODEResult& record, std::size_t i);

//! Mean of the first revolution's open lifts (sampleOpen), and that mean over ratedLiftMm: the lift the
//! element holds while gas passes it, not its swing back after the drive reversed. Zero unless there
//! are at least 3 samples, one of them open, and the rated lift is positive.
OpenLift meanOpenLiftRatio(const physics::ODEResult& record, double ratedLiftMm);

//! Share of the first revolution's samples at which the element rests on its seat: not lifted
//! (sampleLifted), its lift at or below the open threshold of 1 % of its rated lift, driven or not [0 … 1].
//! None with fewer than 3 samples.
std::optional<double> seatedShare(const physics::ODEResult& record);

//! Opening and closing of a valve over its revolution, crank degrees 0 … 360;
//! −1 where no such angle was found.
struct OpenCloseAngles {
    double openDeg = -1.0;
    double closeDeg = -1.0;
    //! Driven open, but its drive finds the element still lifted from its last swing (or it never seats):
    //! no opening of its own. Its closing is read all the same where it is back on its seat.
    bool staysOffSeat = false;

    bool operator==(const OpenCloseAngles&) const = default;
};

//! The first revolution taken as periodic and read in stretches, not samples. The element rests on its
//! seat longest in one stretch; the valve opens where, after that rest, a lifted stretch first begins
//! with its drive lifting it off the seat (a leftover swing that dips below the threshold as the drive
//! begins is no opening; the drive's own lift after it is). It closes where, after its cylinder stops
//! driving it open, the element first lands on its seat (sampleOnSeat): a valve still lifted after its
//! drive reversed closes that late. Both −1 with fewer than 3 samples or no open sample. Where no lifted
//! stretch begins at the drive (the drive finds the element still off its seat from its last swing) the
//! opening is −1 and `staysOffSeat` set, and the closing is read after the drive's first open stretch
//! after the rest. Never back on its seat: both −1 and `staysOffSeat`.
OpenCloseAngles openCloseAngles(const physics::ODEResult& record);

//! Openings of the first revolution taken as periodic: lifted stretches that begin with the drive
//! lifting the element off its seat (as openCloseAngles reads them). 0 with fewer than 3 samples.
std::size_t openingCount(const physics::ODEResult& record);

//! From the first revolution's sample nearest `deg` [deg] on to where the element is next back on its
//! seat [deg]: 0 where it is seated there; none with fewer than 3 samples or where it never seats.
std::optional<double> liftedOnFromDeg(const physics::ODEResult& record, double deg);

//! As liftedOnFromDeg, to where the element next lands on its seat (sampleOnSeat): a seat impact between two
//! lifted samples ends the stretch.
std::optional<double> offSeatFromDeg(const physics::ODEResult& record, double deg);

//! The highest lift the drive finds the element at as it begins to drive it open: the lift of the sample
//! before each driven stretch of the first revolution taken as periodic [mm]; none with fewer than 3
//! samples or no driven sample.
std::optional<double> liftAsDriveBeginsMm(const physics::ODEResult& record);

//! The lift of the first revolution's sample nearest `deg` [mm]; none with fewer than 3 samples.
std::optional<double> liftAtDeg(const physics::ODEResult& record, double deg);

}  // namespace hlm::analysis
