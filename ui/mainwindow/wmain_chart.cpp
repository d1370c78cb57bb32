// The main window's Chart tab: its handlers hand the form's events to the
// chart tab, which reads the window's state through the references below.
#include "engine/core/connectguarded.h"
#include "ui/chart/chartlist.h"
#include "ui/chart/charttab.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/windowstate.h"

void wMain::Chart_Setup()
{
    ChartTabControls c;
    c.lbCharts = lbCharts;
    c.cvChart = cvChart;
    c.cvLegend = cvLegend;
    c.cvTDH = cvTDH;
    c.stNetDisch = stNetDisch;
    c.efPumpDesc = efPumpDesc;
    c.efFindPumpGPM = efFindPumpGPM;
    c.efFindPumpTDH = efFindPumpTDH;
    c.efFindPumpTDHPercent = efFindPumpTDHPercent;
    c.bbMarkSpecs11 = bbMarkSpecs11;
    c.bbMarkSpecs1 = bbMarkSpecs1;
    c.stXaxisLookup = [this](int i) -> QLabel* { return stXaxis.lookup(i); };
    c.stXaxisCreate = [this]() -> QLabel* { return &stXaxis.create(); };
    c.stYAxisLookup = [this](int i) -> QLabel* { return stYAxis.lookup(i); };
    c.stYAxisCreate = [this]() -> QLabel* { return &stYAxis.create(); };
    c.setTdhCaption = [this](const QImage& picture) { cvTDH->setBackdrop(QPixmap::fromImage(picture)); };
    c.formBindsEvents = true;
    m_chartTab =
        std::make_unique<ChartTab>(c, ChartTabState{CurveList, SystemCurve, Globals::PumpData, Globals::PumpDataXML,
                                                    [this] { return projectSnapshot(); }});
    m_chartTab->Chart_ShowUnitCaptions(unitsFromFlag(Globals::MetricFlag));
    // The chosen pumps are stored with the project: choosing them is an edit to save.
    connectGuarded(
        m_chartTab.get(), &ChartTab::choiceEdited, this, QStringLiteral("Chart-ChoiceEdited"),
        [] { Globals::WeNeedToSaveFlag = true; }, ErrorReportingProperties::FailurePolicy::Unhandled);
}

ProjectSnapshot wMain::projectSnapshot() const
{
    ProjectSnapshot s;
    s.sys = Globals::SysVal.get();
    s.pressurized = PressurizedFlag;
    s.units = unitsFromFlag(Globals::MetricFlag);
    s.coeff = CurrentCoeff;
    s.chartingOK = ChartingOK;
    s.pumpData = &Globals::PumpData;
    s.curveList = CurveList;
    return s;
}

void wMain::Chart_LoadChartList() { m_chartTab->chartList().Chart_LoadChartList(); }

void wMain::Chart_PumpCheckList() { m_chartTab->chartList().Chart_PumpCheckList(); }

void wMain::Chart_Refresh() { m_chartTab->Chart_Refresh(); }

void wMain::Chart_DrawMain(QPainter& g) { m_chartTab->paintChart(g); }

void wMain::cvChart_Paint(const FormEventArgs& e)
{
    if (e.painter)
        Chart_DrawMain(*e.painter);
}

void wMain::cvLegend_Paint(const FormEventArgs& e)
{
    if (e.painter)
        m_chartTab->paintLegend(*e.painter);
}

void wMain::lbCharts_CellAction(const FormEventArgs& e)
{
    m_chartTab->chartList().lbCharts_CellAction(e.item, e.column);
}

void wMain::lbCharts_ExpandRow(const FormEventArgs& e) { m_chartTab->chartList().lbCharts_ExpandRow(e.item); }

void wMain::lbCharts_DoubleClick(const FormEventArgs&) { m_chartTab->chartList().lbCharts_DoubleClick(); }

bool wMain::lbCharts_CellClick(const FormEventArgs& e)
{
    // Kept for the record only: a toggle is judged by what its row showed,
    // which a keyboard toggle, with no click before it, finds as well.
    if (e.item)
        lbChartCheckState = e.item->checkState(0);
    return false;
}

void wMain::bbMarkSpecs11_Action(const FormEventArgs&) { m_chartTab->bbMarkSpecs11_Action(); }

void wMain::bbMarkSpecs1_Action(const FormEventArgs&) { m_chartTab->bbMarkSpecs1_Action(); }
