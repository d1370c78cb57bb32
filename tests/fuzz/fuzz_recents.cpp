// The recent-projects file may be damaged or edited. Properties: loading never
// crashes, keeps only absolute paths of existing files, and what it loads
// writes and loads back the same.
#include "project/recents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "property failed: %s\n", what);
        abort();
    }
}

QString scratchFile()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("fuzz_recents_%1.plist").arg(getpid()));
    return path;
}

bool put(const uint8_t* data, size_t size)
{
    QFile file(scratchFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == static_cast<qint64>(size);
}

bool clean(const QString& s)
{
    for (QChar c : s)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 100000 || !put(data, size))
        return 0;
    const std::vector<RecentType> loaded = loadRecentsFile(scratchFile());
    bool allClean = true;
    for (const RecentType& r : loaded) {
        check(QFileInfo(r.Path).isAbsolute() && QFileInfo::exists(r.Path), "only existing absolute paths");
        allClean = allClean && clean(r.Name) && clean(r.Path) && clean(r.Desc);
    }
    if (!allClean)
        return 0; // control characters are dropped on writing, so the paths change
    check(writeRecentsFile(scratchFile(), loaded), "a loaded list can be written");
    check(loadRecentsFile(scratchFile()) == loaded, "write then load gives the same list");
    QFile::remove(scratchFile() + QStringLiteral(".bak"));
    return 0;
}
