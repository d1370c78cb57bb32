// One keystroke in a Parameters field to the results and messages shown:
// the key filter, storing the value, the validation pass, the design point,
// the results, the markers and the message list, offscreen.
#include "engine/core/numbers.h"
#include "tests/support/sampleprojects.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/windowstate.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

void keystrokeToResults(benchmark::State& state, float lateralLength, float spacing, std::int64_t orifices)
{
    Globals::resetWindowStateForTests();
    SystemType project = Samples::usPressurized();
    project.LateralLength = lateralLength;
    project.OrificeSpacing = spacing;
    Globals::SysVal = std::make_shared<SystemType>(project);
    // The form alone: the full opening would apply the stored defaults over the project.
    wMain w(nullptr, wMain::Opening::FormOnly);
    w.CurrentCoeff = 150;
    w.PressurizedFlag = true;
    w.Setup_Locations();
    w.Setup_USMetric();
    w.Setup_Help();
    w.Params_LoadInputs();
    w.Check_Parameters();
    w.show();
    w.tabMain->setValue(1);
    if (!QTest::qWaitForWindowExposed(&w)) {
        state.SkipWithError("window not shown");
        return;
    }
    w.efTransLenPreV->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    w.efTransLenPreV->end(false);
    // Each key changes the stored length: "200" + "1", then Backspace back to "200".
    bool add = true;
    for (auto _ : state) {
        QTest::keyClick(w.efTransLenPreV, add ? Qt::Key_1 : Qt::Key_Backspace);
        add = !add;
    }
    if (!w.CalculatingOK || Globals::SysVal->NumberOfOrifices != orifices)
        state.SkipWithError("the project did not calculate as set up");
    state.counters["orifices"] = static_cast<double>(Globals::SysVal->NumberOfOrifices);
    w.hide();
    Globals::resetWindowStateForTests();
}

void BM_Keystroke_21Orifices(benchmark::State& state) { keystrokeToResults(state, 100.f, 5.f, 21); }
void BM_Keystroke_10000Orifices(benchmark::State& state) { keystrokeToResults(state, 312.46875f, 0.03125f, 10000); }

} // namespace

BENCHMARK(BM_Keystroke_21Orifices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke_10000Orifices)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
