#pragma once
// The ".hmp" project file: one UTF-8 JSON object with nine top-level keys,
// pretty-printed, the members of every object in ascending key order, dates as
// seconds since 2001-01-01 UTC and UUIDs in upper case. Reading is tolerant
// member by member, and says what it could not read, so the application can
// warn before a later save makes the loss permanent. Members it does not know
// (at the top level and in each stage) and gas-mixture elements it cannot read
// are kept and written back unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/HLMProject.h"

namespace hlm::model {

//! The written document, or why nothing was written.
struct EncodeResult {
    //! The whole document; empty when encoding failed.
    std::string text;
    //! Empty on success; otherwise names the first offending field
    //! ("params.rpm", "additionalStages[1].ringOuterDiametersM[2]").
    std::string error;

    bool ok() const { return error.empty(); }
};

struct DecodeResult {
    enum class Status {
        Ok,           //!< a project document
        NotJson,      //!< the bytes are not a JSON text
        NotAProject,  //!< JSON, but not an object, or an object with none of the nine project keys
        TooLarge,     //!< longer than ProjectFile::kMaxFileBytes (not parsed), or more than kMaxFileStageCount stages
        TooDeep,      //!< arrays and objects nested deeper than ProjectFile::kMaxNestingDepth; not parsed
    };

    Status status = Status::NotJson;
    //! The project, its unreadable members replaced by their fallbacks. Also
    //! filled for an object without any project key (read as a new project),
    //! so a file may be opened only when status is Ok.
    std::optional<HLMProject> project;
    //! Members that were present but unreadable and took their fallback
    //! ("name", "params.valveType", "additionalStages[0].rpm"), negative bore
    //! and rod diameters read as 0, with the value the file held
    //! ("additionalStages[1].boreDiameter -0.15"), and lists that were emptied
    //! ("gasMixture", "runHistory", "additionalStages",
    //! "params.ringOuterDiametersM"). Missing members are not listed: a file
    //! written before a field existed loses nothing. List elements beyond the
    //! bounds (kMaxRingListEntries, kMaxRunHistoryEntries) are not read; each
    //! such list adds one note ("runHistory[0…2] not read (at most 10000 runs)").
    //! A run's reason for a withheld figure that is no text, or empty, keeps the figure
    //! withheld (kUnreadableWithheldReason).
    std::vector<std::string> fallbacks;
    //! Texts read but longer than their bound, cut there: a user's text
    //! (kMaxUserNameChars, kMaxUserNoteChars) or a run's reason for a withheld
    //! figure (kMaxWithheldReasonChars) ("params.compressorID (cut at 500 characters)").
    std::vector<std::string> cutTexts;
    //! Members given more than once in their object, anywhere in the document
    //! ("params.rpm"), each once: the last value given is read, and a save keeps
    //! that value only.
    std::vector<std::string> repeatedMembers;
    //! Elements of the gas mixture that are no readable component ("gasMixture[1]"):
    //! kept as read in HLMProject::foreignGasMixtureElements, not used.
    std::vector<std::string> keptUnread;
    //! What the document lacks that a project file written by this program always
    //! holds: top-level keys that are missing (when at least one is there), and
    //! stage objects holding none of the stage's members ("params",
    //! "additionalStages[1]"), which read as blank stages. Fields missing from an
    //! otherwise readable stage are not listed.
    std::vector<std::string> missingMembers;
    //! Why the document was refused; empty when status is Ok.
    std::string error;

    bool ok() const { return status == Status::Ok; }
};

//! A reason a run's figure was withheld is a sentence of the catalogue; a longer
//! one in a file is cut here, so no screen lays out a page-wide line. [characters]
inline constexpr std::size_t kMaxWithheldReasonChars = 500;
//! A name a user typed (project, compressor ID, customer …) is a line of a form; a
//! longer one in a file is cut here, noted as a reason is. [characters]
inline constexpr std::size_t kMaxUserNameChars = 500;
//! A note or an executive summary a user wrote: pages of text, no more. [characters]
inline constexpr std::size_t kMaxUserNoteChars = 200000;
//! The bound of a stage's text member by its name: a note keeps pages, any other a line. [characters]
constexpr std::size_t maxStageTextChars(std::string_view member) {
    return member.ends_with("Notes") ? kMaxUserNoteChars : kMaxUserNameChars;
}
//! The reason a run's figure stays withheld when the file's reason is no text or empty.
inline constexpr std::string_view kUnreadableWithheldReason = "the file's reason could not be read";

//! Coding of a project document to and from its file text.
struct ProjectFile {
    //! Longer documents are refused unread: parsing them would take seconds and
    //! gigabytes, and no project of at most six stages comes near. [bytes]
    static constexpr std::int64_t kMaxFileBytes = 50LL * 1024 * 1024;
    //! Deeper documents are refused unread. A project nests three levels (the
    //! document, a stage, its ring list); the rest leaves members of later
    //! versions room while keeping the recursive reading and copying of members
    //! this program does not know within a small stack. [arrays and objects]
    static constexpr std::size_t kMaxNestingDepth = 512;

    //! The nine top-level keys, in the project record's field order.
    static constexpr std::string_view kTopLevelKeys[] = {
        "id",         "name",       "createdAt",        "modifiedAt",      "params",
        "gasMixture", "runHistory", "additionalStages", "executiveSummary"};

    //! Writes every field and the kept foreign members (each on one line, as
    //! kept). Fails as a whole when any real (stage fields, list
    //! elements, dates, mixture, run history) is NaN or infinite, a text is
    //! not valid UTF-8, a list holds more than the reader reads back, or the
    //! document would be longer than kMaxFileBytes.
    static EncodeResult encode(const HLMProject& project);

    //! Reads a document. Fails only when the bytes are too many, nested too deep,
    //! not UTF-8 text, not JSON or not a JSON object, or the document holds more
    //! than kMaxFileStageCount stages (it keeps every stage up to that), and refuses an object that holds none of
    //! the nine keys; every other defect takes the member's fallback and is
    //! listed in fallbacks, repeatedMembers or keptUnread.
    //! A number too large for a double counts as unreadable. Members the
    //! program does not know keep every number token as written (-0, 1E5,
    //! 0.10, digits beyond a double's precision, numbers beyond 64-bit integers
    //! and doubles), and are written back compactly, at the size they were read.
    static DecodeResult decode(std::string_view bytes);
};

}  // namespace hlm::model
