// Old project files come from earlier releases, in any encoding and with any
// line ends. Properties: a read either fails with a reason or gives finite
// numbers and non-negative counts, and applying it changes only what it read.
#include "engine/project/oldprojectfile.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Project;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    OldProjectValues old;
    QString error;
    if (!parseOldProjectFile(bytes, old, error)) {
        Fuzz::check(!error.isEmpty(), "a failed read says why");
        return 0;
    }
    const SystemType& v = old.values;
    for (float f : {v.TransLengthPreV, v.ManifoldLift, v.ManifoldLength, v.LateralLength, v.OrificeSize,
                    v.OrificeSpacing, v.ResidualHead, v.Addon, v.DesignFlow, v.DischargeLift})
        Fuzz::check(std::isfinite(f), "numbers are finite");
    Fuzz::check(old.keys.removeDuplicates() == 0, "each key once");

    // Fields the old format never carries keep what the stored defaults gave them.
    SystemType project;
    project.OrificeSizeStr = QStringLiteral("1/8");
    project.TransLengthPostV = 7;
    project.TransPCPostV = QStringLiteral("40");
    project.TransSizePostV = QStringLiteral("2.00");
    project.ProjectType = 2;
    project.TDH = 12;
    applyOldProjectValues(old, project);
    Fuzz::check(project.OrificeSizeStr == QStringLiteral("1/8") && project.TransLengthPostV == 7 &&
                    project.TransPCPostV == QStringLiteral("40") && project.TransSizePostV == QStringLiteral("2.00") &&
                    project.ProjectType == 2 && project.TDH == 12,
                "fields the old format lacks are left alone");
    return 0;
}
