/*
 * Picks the unit system from a stored flag: 0 is US, anything else metric.
 */
#pragma once
#include <cstdint>
enum class Units { US, Metric };
constexpr Units unitsFromFlag(std::int64_t flag) { return flag == 0 ? Units::US : Units::Metric; }
constexpr bool isMetric(Units u) { return u == Units::Metric; }
