#pragma once
// A row of the Parameters tab's warning table as the window shows it.

#include <cstdint>

struct WarningMarker {
    std::int64_t state = 0; // 0 none, 1 caution, 2 error, 3 note
    // Where the row's marker stands, in window coordinates.
    std::int64_t top = 0;
    std::int64_t left = 0;
    std::int64_t severity = 0; // the state a check gives the row when it marks it
};
