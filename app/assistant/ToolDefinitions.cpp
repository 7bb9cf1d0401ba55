/*
 * Builds the JSON array that tells the model which tools exist, when to use them and what input
 * they take. The names come from the constants that ToolExecutor::execute compares against, so a
 * call finds its branch there. The schemas describe the input but do not check it; that is left to
 * the code that carries out the call.
 */
#include "app/assistant/ToolDefinitions.h"

namespace hlm::app::assistant {

using nlohmann::json;

namespace {

json buildToolDefinitions() {
    // Array items are declared as plain objects, so the schema does not list the fields of a gas
    // component or a stage; the description points to the Fill-parameters schema for them.
    const json anyObject = {{"type", "object"}};
    json setParameters = {
        {"name", kSetParametersTool},
        {"description",
         "Apply compressor/valve parameters directly to the open Harlomet Pro project. Use whenever the user asks "
         "you to set, change, or fill in parameters. Accepts the same JSON structure as the Fill-parameters schema "
         "(project fields, gasMixture, stages array). Include ONLY the fields you want to change \u2014 omitted "
         "fields keep their current values. The user sees the change immediately and has an Undo button."},
        {"input_schema",
         {{"type", "object"},
          {"properties",
           {{"compressorID", {{"type", "string"}}},
            {"customer", {{"type", "string"}}},
            {"manufacturer", {{"type", "string"}}},
            {"model", {{"type", "string"}}},
            {"rpm", {{"type", "number"}}},
            {"driverKW", {{"type", "number"}}},
            {"gasMixture", {{"type", "array"}, {"items", anyObject}}},
            {"stages", {{"type", "array"}, {"items", anyObject}}}}}}},
    };
    // The tool takes no input. json::object() is needed for the empty properties, because bare
    // braces would become null.
    json runAnalysis = {
        {"name", kRunAnalysisTool},
        {"description",
         "Run the full Harlomet Pro analysis (flow, ODE dynamics, all family screens) on the current project and "
         "return a compact result summary. Use after changing parameters, or whenever the user asks how the current "
         "design performs."},
        {"input_schema", {{"type", "object"}, {"properties", json::object()}}},
    };
    // Although "text" is required here, execute still handles a call without it, and it limits the
    // length in bytes rather than in words.
    json setReportSummary = {
        {"name", kSetReportSummaryTool},
        {"description",
         "Store a customer-facing executive summary (plain text, 150\u2013250 words) into the project's PDF report. "
         "Use when the user asks you to draft, write, or update the report summary. Base it on the latest analysis "
         "results; state pass/fail against API 618 and the key margins in engineering language a customer can act "
         "on."},
        {"input_schema",
         {{"type", "object"}, {"properties", {{"text", {{"type", "string"}}}}}, {"required", json::array({"text"})}}},
    };
    // topN is not required; optimizerResultsAnswer falls back to 5.
    json getOptimizerResults = {
        {"name", kGetOptimizerResultsTool},
        {"description",
         "Return the top candidates from the last optimizer run: swept parameters, score, health, estimated life, "
         "robustness spread, and Pareto/knee-point flags. Use when the user asks about optimization results or which "
         "design to pick."},
        {"input_schema", {{"type", "object"}, {"properties", {{"topN", {{"type", "integer"}}}}}}},
    };
    return json::array({setParameters, runAnalysis, setReportSummary, getOptimizerResults});
}

}  // namespace

const json& toolDefinitions() {
    // Initialised on the first call, which the language makes safe across threads; the reference
    // stays valid until the program's static objects are destroyed.
    static const json definitions = buildToolDefinitions();
    return definitions;
}

}  // namespace hlm::app::assistant
