#pragma once
// The factory values of the two stored default sets.

#include "engine/core/records.h"

#include <array>
#include <cstdint>
#include <memory>

// Element 0 the US set (it also carries the general flags and the current
// coefficient), element 1 the metric set.
using PrefSets = std::array<std::shared_ptr<PrefType>, 2>;

namespace Globals {

// Writes factory texts into existing sets, in place.
// section: -1 all, 0 general flags, 1 pressurized, 2 non-pressurized,
// 3 current coefficient; units (pressurized and non-pressurized only):
// -1 both sets, 0 US, 1 metric. Other codes select nothing.
// User pipe classes, coefficient rows and element 1's copies of the
// general and coefficient fields are never touched.
// A missing set is reported as "Global-Setup_PrefDefaults"; fields assigned
// before it keep their new values.
void Setup_PrefDefaults(const PrefSets& prefs, std::int64_t section, std::int64_t units);

} // namespace Globals
