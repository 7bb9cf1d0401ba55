#pragma once
// Relations that tie shown quantities together, beside the catalogue that gives each
// quantity its envelope: balances and existence read one analysed stage; responses and
// invariance re-analyse a changed copy of its inputs and hold the shown quantities of
// the two runs (read by id from the catalogue, as the screens read them) against each
// other. A check never asserts: it returns findings, and one test evaluates every
// relation over a set of stages and prints them.
//
// To add a relation: write its check in QuantityRelations.cpp (a function of one stage,
// or of the stage, one input change and the changed run, with a function listing the
// changes), then add a row to kRelations there naming its kind, the ids it ties and
// its tolerance. The relations test picks the row up by itself.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/AnalysisResult.h"
#include "core/analysis/QuantityTag.h"
#include "core/model/CompressorParams.h"
#include "core/model/GasFraction.h"

namespace hlm::analysis {

struct MultiStageResult;
struct StageResult;

enum class RelationKind : std::uint8_t {
    Balance,     //!< two figures of one run that physics makes equal, or one the sum of others
    Response,    //!< a figure moves one way when one input moves one way
    Invariance,  //!< a change of one input leaves figures it is no part of where they were
    Existence,   //!< a figure is shown only where the quantity exists
};

//! One stage, its gas and its analysis, as a relation reads it.
struct RelationStage {
    std::string name;
    model::CompressorParams params;
    std::vector<model::GasFraction> mixture;
    AnalysisResult result;
};

//! One changed copy of a stage's inputs that a response or invariance relation re-analyses.
struct InputChange {
    std::string name;  //!< what was changed and how, e.g. "liftDisInch × 1.15"
    model::CompressorParams params;
};

//! What a relation found on one stage (and one input change): the two numbers it held
//! against each other and whether they keep within the relation's tolerance.
struct RelationFinding {
    std::string stage;
    std::string_view relation;
    std::string change;                 //!< the input change; empty for a relation of one run
    std::vector<QuantityTag> quantities; //!< the quantities the two numbers are of
    std::optional<double> first;        //!< the first number (the stage's own run, or the left side)
    std::optional<double> second;       //!< the second number (the changed run, or the right side)
    double tolerance = 0.0;
    std::string_view toleranceUnit;
    bool holds = true;
    std::string note;                   //!< what the numbers are, and where it fails why

    bool operator==(const RelationFinding&) const = default;
};

struct QuantityRelation;
using StageCheck = std::vector<RelationFinding> (*)(const QuantityRelation&, const RelationStage&);
using InputChanges = std::vector<InputChange> (*)(const model::CompressorParams&);
using ChangeCheck = std::vector<RelationFinding> (*)(const QuantityRelation&, const RelationStage& stage,
                                                     const InputChange& change, const RelationStage& changed);

//! One relation: its kind, name, the quantities it ties, its tolerance and its check.
//! A relation of one run has `checkStage`; one of two runs has `changes` and `checkChange`.
struct QuantityRelation {
    RelationKind kind = RelationKind::Balance;
    std::string_view name;
    std::span<const QuantityId> ties;  //!< empty: every shown quantity
    double tolerance = 0.0;
    std::string_view toleranceUnit;    //!< "%" for a share of the larger number, else the quantities' unit
    StageCheck checkStage = nullptr;
    InputChanges changes = nullptr;
    ChangeCheck checkChange = nullptr;
};

//! Every relation of the catalogue.
std::span<const QuantityRelation> quantityRelations();

//! The stage analysed by the single-stage pipeline, the flow engine's diagnostic line dropped.
RelationStage analysedStage(std::string name, const model::CompressorParams& params,
                            std::span<const model::GasFraction> mixture);

//! The relation's findings on the stage: its one-run check, or its check of every input change
//! it lists, each change analysed as the stage was.
std::vector<RelationFinding> evaluateRelation(const QuantityRelation& relation, const RelationStage& stage);

//! The mass balance of a train's chain run: each stage passes the mass flow the next takes in, within
//! TrainBalance::kTolerance, or the train shows no capacity but names the stage that limits it. One
//! finding per pair of stages, and one of the train's capacity; `train` names the run.
std::vector<RelationFinding> trainMassBalanceFindings(std::string_view train, const MultiStageResult& chain);

//! A train's figures and the gas its stages pass: while a stage passes no gas (its valves stay shut,
//! it draws none, its valve flow chokes or its loss model is past its range) the train shows no
//! capacity, power or valve loss, and its capacity names that stage. One finding per train figure.
std::vector<RelationFinding> trainGasPassageFindings(std::string_view train, const MultiStageResult& chain);

//! A stage of a train beside the same stage analysed on its own (`own`, at the suction the chain gave
//! it): the chain shows no figure that the stage's own analysis withholds for want of gas through
//! its valves. One finding per figure shown against that, or one saying there is none.
std::vector<RelationFinding> chainStageGasFindings(std::string_view train, const StageResult& chainStage,
                                                   const RelationStage& own);

//! One line: stage, relation, change, quantities, the two numbers, the tolerance and the verdict.
std::string findingText(const RelationFinding& finding);

}  // namespace hlm::analysis
