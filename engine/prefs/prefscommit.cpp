#include "engine/prefs/prefscommit.h"

#include "engine/core/errors.h"
#include "engine/prefs/prefsfile.h"

namespace PrefsCommit {

namespace {

// Deep copies: the stored classes share no list with the working copy, and a
// class keeps exactly as many inside diameters as it has sizes.
std::vector<PipeType> copiedClasses(const std::vector<PipeType>& classes)
{
    std::vector<PipeType> out;
    out.reserve(classes.size());
    for (const PipeType& c : classes) {
        PipeType copy;
        copy.Name = c.Name;
        for (qsizetype k = 0; k < c.Size.size(); ++k) {
            copy.Size.append(c.Size.at(k));
            copy.ID.append(checkedAt(c.ID, k));
        }
        out.push_back(std::move(copy));
    }
    return out;
}

} // namespace

void commit(const PrefSets& working, const PrefSets& stored, std::int64_t& stage)
{
    stage = 0;
    const PrefType& us = checkedRef(working[0].get(), "US working set");
    std::array<PrefType, 2> next{checkedRef(stored[0].get(), "stored US set"),
                                 checkedRef(stored[1].get(), "stored metric set")};

    for (const PrefsFile::SetField& f : PrefsFile::generalFields())
        next[0].*f.field = us.*f.field;
    for (std::size_t j = 0; j < 2; ++j) {
        const PrefType& from = checkedRef(working[j].get(), j == 0 ? "US working set" : "metric working set");
        for (const PrefsFile::SetField& f : PrefsFile::setFields())
            next[j].*f.field = from.*f.field;
        stage = 1;
        next[j].PipeType.clear();
        stage = 2;
        next[j].PipeType = copiedClasses(from.PipeType);
    }
    stage = 3;
    next[0].PipeCoeff_CurrentName = us.PipeCoeff_CurrentName;
    next[0].PipeCoeff_CurrentValue = us.PipeCoeff_CurrentValue;

    // Both sets are whole: one step replaces them.
    *stored[0] = std::move(next[0]);
    *stored[1] = std::move(next[1]);
}

} // namespace PrefsCommit
