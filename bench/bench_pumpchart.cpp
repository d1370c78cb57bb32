// The pump catalogue and the chart maths: loading at start-up, and the work
// done on every paint of the chart and every press of "Find".
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/curvemath.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "engine/pumpchart/pumpfinder.h"
#include "engine/pumpchart/systemcurve.h"
#include "tests/support/sampleprojects.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <pugixml.hpp>

namespace {

// glibc hands large freed blocks back to the system after each run, and on a
// virtual machine the page faults of taking them again can cost several times
// the parse. Keeping freed memory for the whole process lets the catalogue
// figures compare the work of reading, load against parse, run after run.
const bool keepFreedMemory = [] {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    return true;
}();

const QString kShipped = QStringLiteral(TARVOSEL_SOURCE_DIR "/resources/PumpData.xml");
const QString kLarge = QStringLiteral(PUMPDATA_5000);

std::vector<ChartDataType> load(const QString& path)
{
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    PumpChart::File_LoadPumpData(path, charts, doc);
    return charts;
}

std::size_t curveCount(const std::vector<ChartDataType>& charts)
{
    std::size_t n = 0;
    for (const ChartDataType& c : charts)
        n += c.Curve.size();
    return n;
}

void loadCatalogue(benchmark::State& state, const QString& path)
{
    std::size_t curves = 0;
    for (auto _ : state) {
        std::vector<ChartDataType> charts = load(path);
        curves = curveCount(charts);
        benchmark::DoNotOptimize(charts.data());
    }
    state.counters["curves"] = static_cast<double>(curves);
}

void BM_LoadShippedCatalogue(benchmark::State& state) { loadCatalogue(state, kShipped); }
BENCHMARK(BM_LoadShippedCatalogue)->Unit(benchmark::kMillisecond);

void BM_LoadCatalogue5000Curves(benchmark::State& state) { loadCatalogue(state, kLarge); }
BENCHMARK(BM_LoadCatalogue5000Curves)->Unit(benchmark::kMillisecond);

// The floor for the load above: pugixml reading and parsing the same file into
// a document, with nothing built from it.
void BM_PugixmlParse5000Curves(benchmark::State& state)
{
    const std::string path = kLarge.toStdString();
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
        if (!parsed) {
            state.SkipWithError(parsed.description());
            break;
        }
        benchmark::DoNotOptimize(doc.first_child());
    }
}
BENCHMARK(BM_PugixmlParse5000Curves)->Unit(benchmark::kMillisecond);

// One lateral of 1,000 orifices: the system curve walks it 26 times.
SystemType thousandOrificeProject()
{
    SystemType s = Samples::usPressurized();
    s.LateralsPerCell = 4;
    s.ValveModel = "None";
    s.LateralLength = 999;
    s.OrificeSpacing = 1;
    s.TransLengthPostV = 0;
    s.LateralSize = "2.00";
    s.ManifoldSize = s.TransSizePreV = s.TransSizePostV = "3.00";
    const PipeClassType pipes;
    Hydraulics::Calc_OperatingPoint(s, Units::US, true, 150, pipes);
    return s;
}

void BM_SystemCurveAndTenOperatingPoints(benchmark::State& state)
{
    const std::vector<ChartDataType> charts = load(kShipped);
    std::vector<const PumpDataType*> chosen;
    for (const ChartDataType& c : charts)
        for (const PumpDataType& p : c.Curve)
            if (chosen.size() < 10 && (chosen.size() % 2 == 0 || &p == &c.Curve.back()))
                chosen.push_back(&p);
    const SystemType project = thousandOrificeProject();
    int found = 0;
    for (auto _ : state) {
        const std::optional<PumpChart::Curve> system = PumpChart::Chart_CalcSystemCurve(project, true, Units::US, 150);
        found = 0;
        for (const PumpDataType* p : chosen) {
            const PumpChart::Curve smooth = PumpChart::Chart_CurveSmooth(p->Data);
            found += PumpChart::Chart_FindIntersection(smooth, *system, Units::US).has_value() ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["orifices"] = static_cast<double>(project.NumberOfOrifices);
    state.counters["operating_points"] = found;
}
BENCHMARK(BM_SystemCurveAndTenOperatingPoints)->Unit(benchmark::kMillisecond);

void BM_PumpFinder5000Curves(benchmark::State& state)
{
    const std::vector<ChartDataType> charts = load(kLarge);
    qsizetype matches = 0;
    for (auto _ : state) {
        const std::optional<QStringList> found = PumpChart::Chart_FindPump(charts, 20, 30, 50, Units::US);
        matches = found ? found->size() : -1;
        benchmark::DoNotOptimize(matches);
    }
    state.counters["curves"] = static_cast<double>(curveCount(charts));
    state.counters["matches"] = static_cast<double>(matches);
}
BENCHMARK(BM_PumpFinder5000Curves)->Unit(benchmark::kMillisecond);

} // namespace
