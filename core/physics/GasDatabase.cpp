#include "core/physics/GasDatabase.h"

#include "core/physics/GasComponentRows.h"

#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace hlm::physics {

namespace {

// Built in place: the index keys view the id strings held by `all`.
struct Tables {
    std::vector<GasComponent> all;
    std::unordered_map<std::string_view, const GasComponent*> byID;

    Tables() {
        const auto rows = gasComponentRows();
        all.reserve(rows.size());
        for (const GasComponentRow& row : rows) {
            all.push_back(GasComponent{.id = std::string(row.id), .name = std::string(row.name),
                                       .Tc = row.Tc, .Pc = row.Pc, .omega = row.omega,
                                       .MW = row.MW, .Cp0 = row.Cp0});
        }
        for (const GasComponent& component : all) {
            // The generator already refuses a repeated id; a repeat here means a
            // corrupted table, which no caller could recover from.
            if (!byID.emplace(component.id, &component).second) std::abort();
        }
    }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
};

const Tables& tables() noexcept {
    static const Tables instance;
    return instance;
}

}  // namespace

std::span<const GasComponent> GasDatabase::all() noexcept { return tables().all; }

const GasComponent* GasDatabase::componentByID(std::string_view id) noexcept {
    const auto& byID = tables().byID;
    const auto it = byID.find(id);
    return it == byID.end() ? nullptr : it->second;
}

}  // namespace hlm::physics
