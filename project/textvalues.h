#pragma once
// Conversions of the project readers: lenient text to Single and Integer.

#include "core/numbers.h"

#include <QString>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace ProjectText {

// False when the number the text begins with is beyond what a single holds;
// such a value would load as infinity and poison every result.
inline bool toSingle(const QString& text, float& out)
{
    const double v = Num::parse(text);
    if (!(std::fabs(v) <= static_cast<double>(FLT_MAX)))
        return false;
    out = Num::toSingle(v);
    return true;
}

// Toward zero, saturating at the int64 limits.
inline std::int64_t toInteger(const QString& text) { return Num::truncToInt64(Num::parse(text)); }

} // namespace ProjectText
