// The project readers take any file a user opens. Properties: a read either
// fails with a reason or gives checked values; a read project written out
// again reads back the same; applying it never adds a nameless pipe class.
#include "core/pipeclass.h"
#include "project/projectfile.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace {

void check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "property failed: %s\n", what);
        abort();
    }
}

// What a value keeps when written: control characters other than tab go.
QString written(QString s)
{
    s.removeIf([](QChar c) { return (c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F; });
    return s;
}

// The record as it reads back once written: every text loses its control characters.
SystemType writtenRecord(SystemType v)
{
    for (QString* t : {&v.OrificeSizeStr, &v.LateralSize, &v.LateralPC, &v.ValveModel, &v.ManifoldSize, &v.ManifoldPC,
                       &v.TransSizePreV, &v.TransPCPreV, &v.DischSize, &v.Flowmeter, &v.ProjectName, &v.ProjectName2,
                       &v.AddonLbl, &v.TransPCPostV, &v.TransSizePostV})
        *t = written(*t);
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
        check(!r.error.isEmpty(), "a failed read says why");
        return 0;
    }

    SystemType project;
    std::int64_t metric = 0;
    bool pressurized = false;
    float coeff = 150;
    QString curves;
    PipeClassType catalogue;
    applyProjectFile(r.contents, project, metric, pressurized, coeff, curves, catalogue);
    check(finite(project) && std::isfinite(coeff), "numbers are finite");
    check(metric == 0 || metric == 1, "units are 0 or 1");
    check(!catalogue.USPipeNames.contains(QString()) && !catalogue.MetricPipeNames.contains(QString()),
          "no nameless pipe class");
    if (r.contents.oldFormat)
        return 0;
    check(project.ProjectType >= 0 && project.ProjectType <= 2, "project type 0 to 2");

    const QString text = projectFileText(project, metric, pressurized, coeff, curves, catalogue);
    const ProjectReadResult again = parseProjectFile(text.toUtf8());
    check(again.ok() && !again.contents.oldFormat, "a written project reads as one");
    const CurrentProjectValues& a = again.contents.current;
    check(a.metricFlag == metric && a.pressurized == pressurized && a.curveList == written(curves),
          "flags read back");
    check(a.coefficient == coeff, "coefficient reads back");
    check(a.values == writtenRecord(project), "every saved field reads back");
    return 0;
}
