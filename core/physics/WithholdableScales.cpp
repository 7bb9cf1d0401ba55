/*
 * Holds the scales in force in one unlocked global, which a scoped object overwrites and later
 * restores, so nested scopes must end in reverse order.
 */
#include "core/physics/WithholdableScales.h"

namespace hlm::physics {

namespace {
WithholdableScales g_scales;
}  // namespace

const WithholdableScales& withholdableScales() { return g_scales; }

ScopedWithholdableScales::ScopedWithholdableScales(const WithholdableScales& scales) : m_before(g_scales) {
    g_scales = scales;
}

ScopedWithholdableScales::~ScopedWithholdableScales() { g_scales = m_before; }

}  // namespace hlm::physics
