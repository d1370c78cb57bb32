/*
 * Out-of-line destructor and the finiteness test that drawing calls apply to coordinates.
 */
#include "draw/surface/drawsurface.h"

#include <cmath>

DrawSurface::~DrawSurface() = default;

bool DrawSurface::finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}
