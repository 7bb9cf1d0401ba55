#pragma once
// The fixed table of 40 pure gases from which project mixtures are composed.
// Built once on first use (thread-safe) and read-only afterwards.
#include "core/physics/GasComponent.h"

#include <span>
#include <string_view>

namespace hlm::physics {

struct GasDatabase {
    //! Every component in table order (the order of pickers and lists).
    static std::span<const GasComponent> all() noexcept;
    //! Exact, case-sensitive lookup; nullptr when the id is not in the table.
    //! The pointer stays valid for the life of the process.
    static const GasComponent* componentByID(std::string_view id) noexcept;
};

}  // namespace hlm::physics
