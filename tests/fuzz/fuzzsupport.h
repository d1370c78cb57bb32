#pragma once
// What the harnesses share: a property check that stops the run, the test for
// text the writers keep unchanged, and a scratch file per fuzzing process.

#include <QDir>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace Fuzz {

inline void check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "property failed: %s\n", what);
        abort();
    }
}

// The writers drop control characters other than tab; text without them
// must come back exactly.
inline bool writesUnchanged(const QString& s)
{
    for (QChar c : s)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return false;
    return true;
}

inline bool writesUnchanged(const QStringList& list)
{
    for (const QString& s : list)
        if (!writesUnchanged(s))
            return false;
    return true;
}

// What a text becomes once written.
inline QString written(QString s)
{
    s.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F; });
    return s;
}

// For readers that take a path: a file in TMPDIR, which tools/fuzz.sh makes
// one folder per process. The name holds nothing that changes from run to
// run, so that a run with a given seed repeats exactly.
inline QString scratchFile(const QString& name) { return QDir::temp().filePath(QStringLiteral("fuzz_%1").arg(name)); }

} // namespace Fuzz
