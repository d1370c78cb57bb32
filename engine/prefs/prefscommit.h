#pragma once
// Committing the Preferences window's working copy into the stored default
// sets: the general flags, both sets' 36 values and user pipe classes, and
// the current coefficient. The coefficient rows and NPManifoldLength stay
// as stored, and so do the metric set's copies of the general flags and the
// current coefficient.

#include "engine/prefs/prefdefaults.h"

#include <cstdint>

namespace PrefsCommit {

// Builds both new stored sets first and assigns them in one step, so a
// failure changes nothing. `stage` tells how far the building got:
// 0 the general flags and the US values, 1 emptying a set's pipe classes,
// 2 copying them (and the metric values), 3 the current coefficient.
// Throws NilObjectException for a missing set and OutOfBoundsException for
// a pipe class with fewer inside diameters than sizes; a class with more
// keeps as many as it has sizes.
void commit(const PrefSets& working, const PrefSets& stored, std::int64_t& stage);

} // namespace PrefsCommit
