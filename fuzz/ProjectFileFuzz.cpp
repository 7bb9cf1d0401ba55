// Feeds arbitrary bytes to the project decoder. Beyond crashes, hangs and
// sanitizer findings it checks the coding's own promises: whatever decodes
// also encodes, and the written text reads back to an equal project with
// nothing falling back and writes the same bytes again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/model/ProjectFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using hlm::model::DecodeResult;
    using hlm::model::ProjectFile;

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodeResult first = ProjectFile::decode(bytes);
    if (first.status == DecodeResult::Status::Ok && !first.project) __builtin_trap();
    if (!first.project) return 0;

    const auto written = ProjectFile::encode(*first.project);
    if (!written.ok()) __builtin_trap();
    const DecodeResult second = ProjectFile::decode(written.text);
    if (!second.ok() || !second.project || !second.fallbacks.empty()) __builtin_trap();
    if (!(*second.project == *first.project)) __builtin_trap();
    if (ProjectFile::encode(*second.project).text != written.text) __builtin_trap();
    return 0;
}
