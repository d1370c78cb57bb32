// The project readers take any file a user opens. Properties: a read either
// fails with a reason or gives checked values; a read project written out
// again reads back the same; applying it never adds a nameless pipe class.
#include "engine/core/pipeclass.h"
#include "engine/project/projectfields.h"
#include "engine/project/projectfile.h"
#include "tests/fuzz/fuzzsupport.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <variant>

using namespace Project;

namespace {

// The record as it reads back once written: every text loses its control characters.
SystemType writtenRecord(SystemType v)
// clang-format off
{
    for (const ProjectField& field : projectFields())
        if (const auto* text = std::get_if<QString SystemType::*>(&field.member))
            // clang-format on
            v.** text = Fuzz::written(v.**text);
    return v;
}

bool finite(const SystemType& v)
{
    for (const ProjectField& field : projectFields())
        if (const auto* single = std::get_if<float SystemType::*>(&field.member))
            if (!std::isfinite(v.**single))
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
    PipeClassType catalogue;
    const ProjectSettings settings = applyProjectFile(r.contents, ProjectSettings{}, project, catalogue).settings;
    Fuzz::check(finite(project) && std::isfinite(settings.coefficient), "numbers are finite");
    Fuzz::check(!catalogue.USPipeNames.contains(QString()) && !catalogue.MetricPipeNames.contains(QString()),
                "no nameless pipe class");
    if (r.contents.oldFormat)
        return 0;
    Fuzz::check(project.ProjectType >= 0 && project.ProjectType <= 2, "project type 0 to 2");

    const QString text = projectFileText(project, settings, catalogue);
    const ProjectReadResult again = parseProjectFile(text.toUtf8());
    Fuzz::check(again.ok() && !again.contents.oldFormat, "a written project reads as one");
    const CurrentProjectValues& a = again.contents.current;
    ProjectSettings expected = settings;
    expected.curveList = Fuzz::written(settings.curveList);
    Fuzz::check(a.settings == expected, "settings read back");
    Fuzz::check(a.values == writtenRecord(project), "every saved field reads back");
    return 0;
}
