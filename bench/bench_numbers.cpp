// The number helpers run for every field on every keystroke and file read.
#include "engine/core/globals.h"
#include "engine/core/numbers.h"

#include <benchmark/benchmark.h>

static void BM_ParseNumber(benchmark::State& state)
{
    const QString text = QStringLiteral("1234.5678");
    for (auto _ : state)
        benchmark::DoNotOptimize(Num::parse(text));
}
BENCHMARK(BM_ParseNumber);

static void BM_NumberText(benchmark::State& state)
{
    float v = 15.7988f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Num::text(v));
        // The value changes on each iteration, so every call formats a different number.
        v += 0.001f;
    }
}
BENCHMARK(BM_NumberText);

static void BM_FormatDecimal(benchmark::State& state)
{
    const QString text = QStringLiteral("24.979");
    // "24.979" to one decimal rounds up and carries into the units digit, giving "25.0".
    for (auto _ : state)
        benchmark::DoNotOptimize(Globals::FormatDecimal(text, 1));
}
BENCHMARK(BM_FormatDecimal);

static void BM_XMLRoundTrip(benchmark::State& state)
{
    const QString value = QStringLiteral("Smith & Sons <north field> \"phase 2\"");
    // The value contains &, <, > and quotes, so escaping into a node and unescaping it both do
    // real work on each pass.
    for (auto _ : state)
        benchmark::DoNotOptimize(Globals::XMLClean(Globals::XMLMakeNode(value, QStringLiteral("projectname1"))));
}
BENCHMARK(BM_XMLRoundTrip);
