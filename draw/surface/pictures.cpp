/*
 * Each accessor pairs its picture with one slot of a fixed array and a file name. The shared
 * lookup opens the file from the installed pictures folder only while that slot is still null.
 * Every accessor returns a reference into the same array.
 */
#include "draw/surface/pictures.h"

#include "engine/core/installedfiles.h"

#include <array>

namespace {

enum Picture { Splash, Logo, ScreenFeet, ScreenMeters, PrintFeet, PrintMeters, PictureCount };

// Indexed by Picture, and PictureCount sizes it, so a new picture needs both an enum entry before
// PictureCount and an accessor.
std::array<QImage, PictureCount> g_cache;

const QImage& picture(Picture which, const char* fileName)
{
    QImage& kept = g_cache[which];
    if (kept.isNull())
        kept = QImage(InstalledFiles::picturesFolder() + u'/' + QLatin1String(fileName));
    return kept;
}

} // namespace

const QImage& TZSplash_2018() { return picture(Splash, "TZSplash_2018.jpg"); }
const QImage& QuenmarLogo_01() { return picture(Logo, "QuenmarLogo_01.jpg"); }
const QImage& TDH_Mac_Feet() { return picture(ScreenFeet, "TDH_Mac_Feet.png"); }
const QImage& TDH_Mac_Meters() { return picture(ScreenMeters, "TDH_Mac_Meters.png"); }
const QImage& Print_TDH_Feet() { return picture(PrintFeet, "Print_TDH_Feet.png"); }
const QImage& Print_TDH_Meters() { return picture(PrintMeters, "Print_TDH_Meters.png"); }

// Assigning an empty array nulls every slot, so the next request for each picture reads its file
// again.
void Pictures::resetForTests() { g_cache = {}; }
