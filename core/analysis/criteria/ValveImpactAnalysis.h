#pragma once
// Seat impact of the valve element: impact force, Hertz contact on the seat
// land, field life from the impact velocity and S-N impact-fatigue life.
#include <string>
#include <string_view>

#include "core/l10n/Language.h"
#include "core/model/CompressorParams.h"

namespace hlm::analysis {

struct ValveImpactResult {
    double fImpactSucN = 0.0;            //!< impact force, suction [N]
    double fImpactDisN = 0.0;            //!< impact force, discharge [N]
    double hertzHalfWidthSucMm = 0.0;    //!< Hertz contact half-width, suction [mm]
    double hertzHalfWidthDisMm = 0.0;    //!< Hertz contact half-width, discharge [mm]
    double hertzPeakSucMPa = 0.0;        //!< peak Hertz pressure, suction [MPa]
    double hertzPeakDisMPa = 0.0;        //!< peak Hertz pressure, discharge [MPa]
    double snEnduranceMPa = 0.0;         //!< impact endurance strength of the material [MPa]
    double fieldLifeSucHours = 0.0;      //!< velocity-based field life, suction [h]
    double fieldLifeDisHours = 0.0;      //!< velocity-based field life, discharge [h]
    double snLifeSucHours = 0.0;         //!< S-N impact-fatigue life, suction [h]
    double snLifeDisHours = 0.0;         //!< S-N impact-fatigue life, discharge [h]
    double impactVelSucMs = 0.0;         //!< impact velocity used, suction [m/s]
    double impactVelDisMs = 0.0;         //!< impact velocity used, discharge [m/s]

    bool hasHertzData() const { return hertzPeakSucMPa > 0.0 || hertzPeakDisMPa > 0.0; }

    bool operator==(const ValveImpactResult&) const = default;
};

//! A feather's strip lands flat along its slot, a reed without its strip has no tip of known size.
inline constexpr std::string_view kFeatherLandsFlatReason =
    "a feather strip lands flat on its slot: a flat face has no edge radius for the Hertz line contact";
inline constexpr std::string_view kReedTipNotSizedReason =
    "the reed's strip width and thickness are not entered: its tip edge has no size for the Hertz line contact";

struct ValveImpactAnalysis {
    ValveImpactAnalysis() = delete;

    //! Field life at the reference velocity [h]; it scales with (v_ref / v)³.
    static constexpr double kFieldLifeAtReferenceHours = 8000.0;
    //! @name Reference impact velocities of the field life by valve type [m/s]
    //! (poppet and mushroom disc use the material's referenceImpactVelocityMs)
    //! @{
    static constexpr double kReferenceVelocityStripMs = 2.0;  //!< channel, reed, feather
    static constexpr double kReferenceVelocityPlateMs = 3.75;
    static constexpr double kReferenceVelocityRingMs = 2.5;   //!< flat ring, ring segment
    //! @}

    //! The edge a contact is worked on: a ring's own, the ring edge standing in for an element
    //! without a landing model of its own (a plate, a channel strip), or a reed's tip.
    enum class ContactEdge { RingEdge, RingEdgeForPlate, RingEdgeForChannel, ReedTip };

    //! How the element meets the seat: the mass that strikes, the radius of the
    //! edge that touches and the length of the line it touches along, and which edge that is.
    struct SeatContact {
        double massKg = 0.0;
        double radiusM = 0.0;
        double lengthM = 0.0;     //!< contact length at the suction seat [m]
        double lengthDisM = 0.0;  //!< contact length at the discharge seat [m]
        ContactEdge edge = ContactEdge::RingEdge;

        //! A reed's tip edge, not a ring's edge round the seat.
        bool reedTip() const { return edge == ContactEdge::ReedTip; }
        //! The ring's edge stands in for an element without a landing model of its own.
        bool ringEdgeStandsIn() const {
            return edge == ContactEdge::RingEdgeForPlate || edge == ContactEdge::RingEdgeForChannel;
        }
        bool operator==(const SeatContact&) const = default;
    };
    //! The contact model's name, and what it stands in for where it is not the element's own,
    //! in `language`: "Ring edge (R=t_wall/2) on flat steel seat  ·  Hertz §Johnson 4.2".
    static std::string contactModelText(ContactEdge edge, l10n::AppLanguage language);
    //! The Hertz half-width's unit with the radius and length it is worked on, in `language`:
    //! "mm   (R=t_wall/2, L=πD_mean, E*=combined modulus)".
    static std::string halfWidthUnitText(ContactEdge edge, l10n::AppLanguage language);
    //! A reed with its strip entered lands with its tip: the moving mass the reed solver
    //! carries (already the cantilever's effective tip mass), the tip's edge (R = t/2)
    //! along the strip's width. Every other element lands with its ring edge (crown radius,
    //! else half the ring wall, else a quarter of the channel) with its whole mass: a ring or a
    //! channel's strip round its own land, π·D_mean; a plate, which covers every port of its
    //! seat, on all the seat's lands, π·ΣD_mean at each end's seat diameter. No model of a plate's
    //! or a channel strip's own landing is written: the ring edge stands in, and says so.
    static SeatContact seatContact(const model::CompressorParams& params, double massKg);
    //! Whether the line contact describes how this element meets its seat: a ring's or plate's
    //! edge, or a reed's tip with its strip entered. A poppet's seat contact is a check of its own;
    //! a feather or a reed without its strip has no edge round the seat, so its figures are no
    //! contact of the element.
    static bool modelsSeatContact(const model::CompressorParams& params);
    //! Why a strip's seat contact gives no line-contact figure (a feather's flat landing, a reed
    //! without its strip); empty where the contact is modelled or the element is a poppet.
    static std::string_view noSeatContactReason(const model::CompressorParams& params);

    //! @param impactVelSucMs largest impact velocity of the suction valve [m/s]
    //! @param impactVelDisMs largest impact velocity of the discharge valve [m/s]
    static ValveImpactResult analyze(const model::CompressorParams& params, double impactVelSucMs,
                                     double impactVelDisMs);
};

}  // namespace hlm::analysis
