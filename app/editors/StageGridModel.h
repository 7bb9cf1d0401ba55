#pragma once
// The display model of the stage grid: which sections and rows the grid shows
// for a project's stages, their labels in the current language, and how each
// row turns a stored field into the number shown and a typed number back into
// the stored field (unit conversion, truncation, clamps). No widgets here.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/CompressorParams.h"
#include "core/model/CompressorParamsBounds.h"
#include "core/model/GasFraction.h"

namespace hlm::app::editors {

//! Bounds of typed counts: the analysis bounds the same fields.
using hlm::model::kDefaultCouplingIterations;
using hlm::model::kDefaultStepsPerRev;
using hlm::model::kMaxCouplingIterations;
using hlm::model::kMaxRingCount;
using hlm::model::kMaxStepsPerRev;
using hlm::model::kMinStepsPerRev;

//! What fills the stage cells of a row.
enum class CellKind : std::uint8_t {
    Number,              //!< real field, at least `digits` fraction digits
    Integer,             //!< whole-number field, truncated then clamped
    Checkbox,            //!< truth-valued field
    KReal,               //!< kReal with its lock flag
    ValveTypeMenu,
    SubtypeMenu,
    EosModelMenu,
    RingMaterialMenu,
    SpringMaterialMenu,
};

//! A grid line is a row of stage cells or one of the two special lines.
enum class RowKind : std::uint8_t {
    Cells,
    TypeDiagramLink,  //!< opens the sketch of the selected stage's valve type
    LowDPBadge,       //!< the low-ΔP verdict of the selected stage
};

//! One row of the grid: a label and an accessor pair on a stage's record.
struct GridRowModel {
    std::string key;    //!< stable identity ("stroke", "ringOD3")
    std::string label;  //!< in the current language
    RowKind rowKind = RowKind::Cells;
    CellKind cell = CellKind::Number;
    int digits = 0;  //!< least fraction digits of Number and KReal cells
    //! Number shown for the stage (Number, Integer, KReal).
    std::function<double(const model::CompressorParams&)> get;
    //! Stores a typed display value, converted and clamped (Number, Integer, KReal);
    //! a value outside the field's physical range is not stored.
    std::function<void(model::CompressorParams&, double)> set;
    //! The physical range in shown units, for rows that refuse a value outside it
    //! (none for rows that clamp or whose field is unbounded).
    std::optional<model::FieldBounds> shownRange;
    //! Checkbox state (Checkbox; for KReal the lock flag).
    std::function<bool(const model::CompressorParams&)> getFlag;
    std::function<void(model::CompressorParams&, bool)> setFlag;
    //! The stages whose valve type uses the field (none: every stage). The cells
    //! of the other stages read "—" and take no edit.
    std::function<bool(const model::CompressorParams&)> appliesTo;
};

//! Whether the row's field means something for the stage.
bool rowAppliesTo(const GridRowModel& row, const model::CompressorParams& stage);

struct GridSectionModel {
    std::string key;    //!< stable identity
    std::string title;  //!< in the current language
    std::vector<GridRowModel> rows;
};

//! What, besides the stages, decides the rows.
struct StageGridContext {
    //! The selected stage index of the store; the badge line exists only when it names a stage.
    std::size_t selectedStageIndex = 0;
    //! Whether a valve-type sketch can be shown (the link line exists only then).
    bool typeDiagramAvailable = false;
};

//! @name Presence tests over all stages
//! @{
bool anyStageIsRing(std::span<const model::CompressorParams> stages);
bool anyStageHasSeatChannel(std::span<const model::CompressorParams> stages);
bool anyStageIsRingOrPlate(std::span<const model::CompressorParams> stages);
bool anyStageIsNotCantilever(std::span<const model::CompressorParams> stages);
//! Reed or feather: the strip geometry section exists.
bool anyStageIsCantilever(std::span<const model::CompressorParams> stages);
//! Poppet or mushroom disc.
bool anyStageIsPoppetType(std::span<const model::CompressorParams> stages);
bool everyStageIsPlate(std::span<const model::CompressorParams> stages);
//! Largest nRings over the stages, bounded to 0 … kMaxRingCount.
std::int64_t largestRingCount(std::span<const model::CompressorParams> stages);
//! @}

//! How the spring and element rows name the moving element: for rings, plates
//! poppets or strips (reeds and feathers) when every stage has that kind of element
//! (channel strips count as rings), else a neutral "moving element", so that a label fits
//! every column it heads. Only the plate and ring mass label follows the
//! interface language; the others are English in every language.
struct ElementWording {
    std::string massLabel;
    std::string preloadLabel;
    std::string stiffnessLabel;
    std::string springsLabel;
    std::string materialLabel;
};
ElementWording elementWording(std::span<const model::CompressorParams> stages);

//! The grid's sections and rows for these stages, labels in the current language.
std::vector<GridSectionModel> stageGridSections(std::span<const model::CompressorParams> stages,
                                               const StageGridContext& context);

//! One text that changes exactly when the sections, rows or labels change;
//! the grid rebuilds its widgets only then and refreshes values otherwise.
std::string gridStructureKey(const std::vector<GridSectionModel>& sections);

//! The inputs of `stage` a run refuses, by field name (the grid's row keys and the shared
//! section's field names; "gasMixture" for the mixture), each with why in plain words.
std::map<std::string, std::string> refusedInputs(const model::CompressorParams& stage,
                                                 std::span<const model::GasFraction> mixture);

//! The row with the key, or nullptr.
const GridRowModel* findRow(const std::vector<GridSectionModel>& sections, std::string_view key);

//! The record after a typed text is committed in a Number, Integer or KReal cell
//! of the row, or nothing when the text is refused (the stored value stays).
std::optional<model::CompressorParams> applyTypedText(const GridRowModel& row, model::CompressorParams record,
                                                      std::string_view text);

//! Why a typed text was refused, naming the row and the range, when it is a
//! number outside the row's physical range; none otherwise.
std::optional<std::string> typedRefusal(const GridRowModel& row, std::string_view text);

//! The most fraction digits a Number or KReal cell shows, unless its row asks for more.
inline constexpr int kMaxInputFractionDigits = 4;

//! The text a Number, Integer or KReal cell shows for the record: whole numbers
//! for Integer rows; otherwise at least the row's digits and as many more, up to
//! kMaxInputFractionDigits, as the stored value needs to read as entered.
std::string cellText(const GridRowModel& row, const model::CompressorParams& record);

//! @name Per-ring diameter accessors (ring index from 0)
//! @{
double ringDiameterMm(const std::vector<double>& diametersM, std::size_t ringIndex);
//! Sets entry ringIndex to typedMm / 1000, padding with zeros, then cuts the
//! list to max(nRings, 1) entries (a value for a ring the stage lacks is dropped).
void setRingDiameterMm(std::vector<double>& diametersM, std::size_t ringIndex, double typedMm,
                       std::int64_t nRings);
//! @}

//! @name Stage header cell
//! @{
//! "Stage" (current language), a blank, index + 1.
std::string stageHeaderTitle(std::size_t stageIndex);
//! "%.0f→%.0f bar" of the suction and discharge pressure, or "not set", in every language.
std::string stageHeaderSubtitle(const model::CompressorParams& stage);
//! @}

}  // namespace hlm::app::editors
