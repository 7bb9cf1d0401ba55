#pragma once
// The shipped demo project, read once, and the thread argument the demo
// benchmarks share (0: every hardware thread).
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

#include "core/model/ProjectFile.h"

namespace hlm::bench {

inline const model::HLMProject& demoProject() {
    static const model::HLMProject project = [] {
        std::ifstream file(HLM_DEMO_PROJECT_PATH, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const model::DecodeResult decoded = model::ProjectFile::decode(bytes);
        if (!decoded.ok() || !decoded.project) throw std::runtime_error("demo project: " + decoded.error);
        return *decoded.project;
    }();
    return project;
}

inline int threadCount(std::int64_t limit) {
    return limit > 0 ? static_cast<int>(limit) : static_cast<int>(std::thread::hardware_concurrency());
}

}  // namespace hlm::bench
