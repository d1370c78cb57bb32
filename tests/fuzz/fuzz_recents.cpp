// The recent-projects file may be damaged or edited. Properties: loading never
// crashes, keeps only absolute paths of existing files, and what it loads
// writes and loads back the same.
#include "engine/project/recents.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Project;

namespace {

bool put(const uint8_t* data, size_t size)
{
    QFile file(Fuzz::scratchFile(QStringLiteral("recents.plist")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 100000 || !put(data, size))
        return 0;
    const std::vector<RecentType> loaded = loadRecentsFile(Fuzz::scratchFile(QStringLiteral("recents.plist")));
    bool allClean = true;
    for (const RecentType& r : loaded) {
        Fuzz::check(QFileInfo(r.Path).isAbsolute() && QFileInfo::exists(r.Path), "only existing absolute paths");
        // Paths keep control characters as character references; names and descriptions lose them.
        allClean = allClean && Fuzz::writesUnchanged(r.Name) && Fuzz::writesUnchanged(r.Desc);
    }
    if (!allClean)
        return 0;
    Fuzz::check(writeRecentsFile(Fuzz::scratchFile(QStringLiteral("recents.plist")), loaded),
                "a loaded list can be written");
    Fuzz::check(loadRecentsFile(Fuzz::scratchFile(QStringLiteral("recents.plist"))) == loaded,
                "write then load gives the same list");
    QFile::remove(Fuzz::scratchFile(QStringLiteral("recents.plist")) + QStringLiteral(".bak"));
    return 0;
}
