// A preferences file half-written by a crash or edited by hand must never
// crash the reader, and what it reads must survive being written and read again.
#include "core/errors.h"
#include "prefs/prefsfile.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "property failed: %s\n", what);
        abort();
    }
}

bool clean(const QString& s)
{
    for (QChar c : s)
        if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
            return false;
    return true;
}

bool clean(const QStringList& list)
{
    for (const QString& s : list)
        if (!clean(s))
            return false;
    return true;
}

// Whether every text the writer would write passes through unchanged.
bool clean(const PrefType& set)
{
    for (const auto& f : PrefsFile::setFields())
        if (!clean(set.*(f.field)))
            return false;
    for (const auto& f : PrefsFile::generalFields())
        if (!clean(set.*(f.field)))
            return false;
    for (const PipeType& p : set.PipeType)
        if (!clean(p.Name) || !clean(p.Size) || !clean(p.ID))
            return false;
    return clean(set.PipeCoeff_CurrentName) && clean(set.PipeCoeff_CurrentValue) && clean(set.PipeCoeff_Names) &&
           clean(set.PipeCoeff_Values);
}

bool read(const QByteArray& bytes, PrefType& us, PrefType& metric)
{
    try {
        PrefsFile::parseText(bytes, us, metric);
        return true;
    } catch (const RuntimeException&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PrefType us, metric;
    if (!read(bytes, us, metric))
        return 0;

    const PrefsFile::WriteOptions options;
    QString text;
    try {
        text = PrefsFile::composeText(us, metric, options);
    } catch (const RuntimeException&) {
        check(false, "what the reader accepts, the writer writes");
    }
    PrefType us2, metric2;
    check(read(text.toUtf8(), us2, metric2), "what the writer writes, the reader reads");
    if (clean(us) && clean(metric))
        check(us2 == us && metric2 == metric, "write then read gives the same sets");

    const QString again = PrefsFile::composeText(us2, metric2, options);
    check(again == text, "a second write gives the same text");
    return 0;
}
