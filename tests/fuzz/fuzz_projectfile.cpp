// The project readers take any file a user opens. Properties: a read either
// fails with a reason or gives checked values; a read project written out
// again reads back the same; applying it never adds a nameless pipe class.
#include "core/pipeclass.h"
#include "project/projectfile.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

// The record as it reads back once written: every text loses its control characters.
SystemType writtenRecord(SystemType v)
{
    for (QString* t : {&v.OrificeSizeStr, &v.LateralSize, &v.LateralPC, &v.ValveModel, &v.ManifoldSize, &v.ManifoldPC,
                       &v.TransSizePreV, &v.TransPCPreV, &v.DischSize, &v.Flowmeter, &v.ProjectName, &v.ProjectName2,
                       &v.AddonLbl, &v.TransPCPostV, &v.TransSizePostV})
        *t = Fuzz::written(*t);
    return v;
}

bool finite(const SystemType& v)
{
    for (float f : {v.TransLengthPreV, v.TransLengthPostV, v.ManifoldLift, v.ManifoldLength, v.LateralLength,
                     v.OrificeSize, v.OrificeSpacing, v.ResidualHead, v.Addon, v.DesignFlow, v.DischargeLift})
        if (!std::isfinite(f))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ProjectReadResult r = parseProjectFile(bytes);
    if (!r.ok()) {
        Fuzz::check(!r.error.isEmpty(), "a failed read says why");
        return 0;
    }

    SystemType project;
    std::int64_t metric = 0;
    bool pressurized = false;
    float coeff = 150;
    QString curves;
    PipeClassType catalogue;
    applyProjectFile(r.contents, project, metric, pressurized, coeff, curves, catalogue);
    Fuzz::check(finite(project) && std::isfinite(coeff), "numbers are finite");
    Fuzz::check(metric == 0 || metric == 1, "units are 0 or 1");
    Fuzz::check(!catalogue.USPipeNames.contains(QString()) && !catalogue.MetricPipeNames.contains(QString()),
          "no nameless pipe class");
    if (r.contents.oldFormat)
        return 0;
    Fuzz::check(project.ProjectType >= 0 && project.ProjectType <= 2, "project type 0 to 2");

    const QString text = projectFileText(project, metric, pressurized, coeff, curves, catalogue);
    const ProjectReadResult again = parseProjectFile(text.toUtf8());
    Fuzz::check(again.ok() && !again.contents.oldFormat, "a written project reads as one");
    const CurrentProjectValues& a = again.contents.current;
    Fuzz::check(a.metricFlag == metric && a.pressurized == pressurized && a.curveList == Fuzz::written(curves),
          "flags read back");
    Fuzz::check(a.coefficient == coeff, "coefficient reads back");
    Fuzz::check(a.values == writtenRecord(project), "every saved field reads back");
    return 0;
}
