#pragma once
// The parameter record of one compression stage: 97 stored fields (declared
// from the field table in CompressorParamsFields.h) and the derived quantities
// other parts of the core call by name.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/model/CompressorParamsFields.h"
#include "core/model/ForeignMembers.h"

namespace hlm::model {

struct CompressorParams {
#define HLM_DECLARE_FIELD(kind, type, name, defaultValue, decodeFallback) type name = defaultValue;
    HLM_COMPRESSOR_PARAMS_FIELDS(HLM_DECLARE_FIELD)
#undef HLM_DECLARE_FIELD

    //! Members of the stage's object in the file that are none of the fields
    //! above (nor an older key read into one); not a stored field.
    ForeignMembers foreignMembers;

    //! Every field equal; reals by ==, so a field holding NaN never compares equal.
    bool operator==(const CompressorParams&) const;

    // Defined once in CompressorParams.cpp: generated inline, the construction,
    // copy and destruction of the record's hundred members were compiled again
    // in most files of the program.
    CompressorParams();
    CompressorParams(const CompressorParams&);
    CompressorParams(CompressorParams&&) noexcept;
    CompressorParams& operator=(const CompressorParams&);
    CompressorParams& operator=(CompressorParams&&) noexcept;
    ~CompressorParams();

    //! @name Derived quantities
    //! @{
    //! Suction temperature [K].
    double tSucK() const;
    //! Suction pressure [bar abs] (pSucGauge holds it absolute already).
    double pSucBar() const;
    //! Discharge pressure [bar abs].
    double pDisBar() const;
    //! Suction lift [m].
    double liftM() const;
    //! Discharge lift [m]: liftDisInch when > 0, else liftInch.
    double dischargeLiftM() const;
    //! True when a polytropicN strictly between 1 and 3 is given: the cylinder then follows that
    //! path, and its discharge temperature is the polytropic one, else the isentropic one.
    bool hasPolytropicPath() const;
    //! polytropicN when hasPolytropicPath, else kReal.
    double effectivePolytropicN() const;
    //! Crank radius over connecting-rod length; the rod defaults to 3.5 strokes when not given.
    double crankRodRatio() const;
    //! Head-end plus crank-end suction valves (saturating).
    std::int64_t totalSuctionValves() const;
    //! Head-end plus crank-end discharge valves (saturating).
    std::int64_t totalDischargeValves() const;
    //! Whether the crank end has valves on one side only (suction without discharge or the reverse): it
    //! draws no gas, and its valves have no cycle to move over.
    bool crankEndValvesOneSided() const;
    //! Stiffness of one feather strip, simply supported under uniform load: 384 E I / (5 L³) [N/m].
    double featherStripStiffness() const;
    //! Effective moving mass of the feather strips, 0.396 of the strip mass [kg].
    double featherStripMassKg() const;
    //! Stiffness of one reed, cantilever loaded at its tip: 3 E I / L³ [N/m].
    double reedStiffness() const;
    //! Effective moving mass of the reeds, 33/140 of the reed mass [kg].
    double reedEffectiveMassKg() const;
    //! Geometric mass of the plate element of a plate valve; 0 for other types [kg].
    double plateMassEstimateKg() const;
    //! Geometric mass of one ring of a flat-ring or ring-segment valve; 0 for other types [kg].
    double ringMassEstimateKg() const;
    //! ringMass lies outside [estimate / 3, 3 × estimate] of its geometric estimate.
    bool ringMassImplausible() const;
    //! @}
};

//! Number of stored fields.
inline constexpr std::size_t kCompressorParamsFieldCount = 0
#define HLM_COUNT_FIELD(kind, type, name, defaultValue, decodeFallback) +1
    HLM_COMPRESSOR_PARAMS_FIELDS(HLM_COUNT_FIELD)
#undef HLM_COUNT_FIELD
    ;
static_assert(kCompressorParamsFieldCount == 97);

//! Field names in record order; each is also the field's key in the project file.
inline constexpr std::array<std::string_view, kCompressorParamsFieldCount> kCompressorParamsFieldNames{
#define HLM_FIELD_NAME(kind, type, name, defaultValue, decodeFallback) std::string_view{#name},
    HLM_COMPRESSOR_PARAMS_FIELDS(HLM_FIELD_NAME)
#undef HLM_FIELD_NAME
};

//! Calls visit(std::string_view name, Member& value) for every stored field, in
//! record order. Works on const and non-const records.
template <class Params, class Visitor>
    requires std::is_same_v<std::remove_const_t<Params>, CompressorParams>
void forEachField(Params& params, Visitor&& visit) {
#define HLM_VISIT_FIELD(kind, type, name, defaultValue, decodeFallback) visit(std::string_view{#name}, params.name);
    HLM_COMPRESSOR_PARAMS_FIELDS(HLM_VISIT_FIELD)
#undef HLM_VISIT_FIELD
}

//! A record in which every field holds its decode fallback: what the
//! project-file reader keeps for each member that is missing or unreadable.
CompressorParams compressorParamsDecodeFallback();

}  // namespace hlm::model
