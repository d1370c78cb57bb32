// A preferences file half-written by a crash or edited by hand must never
// crash the reader, and what it reads must survive being written and read again.
#include "engine/core/errors.h"
#include "engine/prefs/prefsfile.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Whether every text the writer would write passes through unchanged.
bool clean(const PrefType& set)
{
    // Any text holding a control character other than tab changes when written, so one such field
    // rules out the exact equality check.
    for (const auto& f : PrefsFile::setFields())
        if (!Fuzz::writesUnchanged(set.*(f.field)))
            return false;
    for (const auto& f : PrefsFile::generalFields())
        if (!Fuzz::writesUnchanged(set.*(f.field)))
            return false;
    for (const PipeType& p : set.PipeType)
        if (!Fuzz::writesUnchanged(p.Name) || !Fuzz::writesUnchanged(p.Size) || !Fuzz::writesUnchanged(p.ID))
            return false;
    return Fuzz::writesUnchanged(set.PipeCoeff_CurrentName) && Fuzz::writesUnchanged(set.PipeCoeff_CurrentValue) &&
           Fuzz::writesUnchanged(set.PipeCoeff_Names) && Fuzz::writesUnchanged(set.PipeCoeff_Values);
}

// Only RuntimeException counts as a rejected file; any other exception ends the run.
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
        // check(false) aborts, so composeText throwing on accepted input is itself a failure.
        Fuzz::check(false, "what the reader accepts, the writer writes");
    }
    PrefType us2, metric2;
    Fuzz::check(read(text.toUtf8(), us2, metric2), "what the writer writes, the reader reads");
    // Equality is required only when every text in both sets survives writing unchanged.
    if (clean(us) && clean(metric))
        Fuzz::check(us2 == us && metric2 == metric, "write then read gives the same sets");

    const QString again = PrefsFile::composeText(us2, metric2, options);
    // This holds even for unclean input: once written, the text is stable, so a second write must
    // match the first exactly.
    Fuzz::check(again == text, "a second write gives the same text");
    return 0;
}
