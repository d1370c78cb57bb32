// One validation pass (input checks, design point, result checks) as every
// keystroke runs it, for laterals of 21, 1,000 and 10,000 orifices.
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/checks.h"
#include "tests/support/sampleprojects.h"

#include <benchmark/benchmark.h>

namespace {

// The worked US project with laterals of another length and spacing.
SystemType project(float lateralLength, float spacing)
{
    SystemType s = Samples::usPressurized();
    s.LateralLength = lateralLength;
    s.OrificeSpacing = spacing;
    return s;
}

void runPass(benchmark::State& state, float lateralLength, float spacing, const char* lengthText,
             const char* spacingText)
{
    const PipeClassType pipes;
    SystemType s = project(lateralLength, spacing);
    const Hydraulics::ControlTexts texts{lengthText, "1/8", spacingText, "5", "50"};
    for (auto _ : state) {
        const Hydraulics::PassResult pass = Hydraulics::runValidationPass(s, texts, Units::US, true, 150.f, pipes);
        benchmark::DoNotOptimize(pass);
        benchmark::DoNotOptimize(s.TDH);
    }
    if (!Hydraulics::runValidationPass(s, texts, Units::US, true, 150.f, pipes).CalculatingOK)
        state.SkipWithError("the project did not pass its input checks");
    state.counters["orifices"] = static_cast<double>(s.NumberOfOrifices);
}

void BM_Pass_21Orifices(benchmark::State& state) { runPass(state, 100.f, 5.f, "100", "5"); }
void BM_Pass_1000Orifices(benchmark::State& state) { runPass(state, 499.5f, 0.5f, "499.5", "0.5"); }
// 9999 spacings of 1/32 ft: the most orifices a lateral may have.
void BM_Pass_10000Orifices(benchmark::State& state) { runPass(state, 312.46875f, 0.03125f, "312.46875", "0.03125"); }

} // namespace

BENCHMARK(BM_Pass_21Orifices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass_1000Orifices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pass_10000Orifices)->Unit(benchmark::kMicrosecond);
