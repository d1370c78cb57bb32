#pragma once
// The six installed pictures, each opened from the program's pictures folder
// the first time it is asked for and kept for the rest of the run. A picture
// that cannot be opened gives a null image and is tried again at the next
// request. The images are shared: callers must not change them.

#include <QImage>

const QImage& TZSplash_2018();    // backdrop of the splash and About window
const QImage& QuenmarLogo_01();   // the maker's logo
const QImage& TDH_Mac_Feet();     // head-axis caption beside the chart, feet
const QImage& TDH_Mac_Meters();   // the same, metres
const QImage& Print_TDH_Feet();   // head-axis caption for print and export, feet
const QImage& Print_TDH_Meters(); // the same, metres

namespace Pictures {
// Forgets every kept picture; tests only.
void resetForTests();
} // namespace Pictures
