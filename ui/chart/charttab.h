#pragma once
// The Chart tab at work: the chart list, the chart canvas with its axis
// numbers, unit captions and description box, the legend, and the pump
// finder. It drives controls handed to it, so the main window's form can hand
// in its own; ChartTabPage below makes a set of its own where there is none.
//
// The system curve is computed by Chart_Refresh, before the canvas is asked
// to repaint, never while it paints: a paint only draws what is ready. Only
// this on-screen chart moves the window's axis numbers.

#include "engine/core/projectsnapshot.h"
#include "engine/core/records.h"
#include "engine/pumpchart/chartgeometry.h"
#include "engine/pumpchart/curvemath.h"

#include <QFont>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ChartList;
class QAbstractButton;
class QImage;
class QPainter;
class QLabel;
class QLineEdit;
class QTextEdit;
class QTreeWidget;
class QWidget;
namespace pugi {
class xml_document;
}

// The controls of the Chart tab the chart works with. The axis-number labels
// are control arrays: lookup(i) gives member i or nullptr, create() makes the
// next member from member 0's design. Left empty, the chart keeps arrays of
// its own beside the canvas.
struct ChartTabControls {
    QTreeWidget* lbCharts = nullptr;
    QWidget* cvChart = nullptr;
    QWidget* cvLegend = nullptr;
    QWidget* cvTDH = nullptr;
    QLabel* stNetDisch = nullptr;
    QTextEdit* efPumpDesc = nullptr;
    QLineEdit* efFindPumpGPM = nullptr;
    QLineEdit* efFindPumpTDH = nullptr;
    QLineEdit* efFindPumpTDHPercent = nullptr;
    QAbstractButton* bbMarkSpecs11 = nullptr; // "Find"
    QAbstractButton* bbMarkSpecs1 = nullptr;  // "Clear"
    std::function<QLabel*(int)> stXaxisLookup;
    std::function<QLabel*()> stXaxisCreate;
    std::function<QLabel*(int)> stYAxisLookup;
    std::function<QLabel*()> stYAxisCreate;
    // Sets the head axis' caption picture as cvTDH's backdrop; left empty, the
    // tab paints cvTDH itself.
    std::function<void(const QImage&)> setTdhCaption;
    // The form delivers the list's events, the paints of cvChart and cvLegend
    // and the button presses to the tab's handlers itself.
    bool formBindsEvents = false;
};

// The window state the chart reads and writes; every reference must outlive the tab.
struct ChartTabState {
    QString& curveList;            // the chosen pumps
    PumpChart::Curve& systemCurve; // written by Chart_Refresh
    const std::vector<ChartDataType>& pumpData;
    const std::shared_ptr<pugi::xml_document>& pumpDataXML;
    // What the chart reads of the project each time it is refreshed; its
    // curve list and catalogue are not read: the tab has them above.
    std::function<ProjectSnapshot()> project;
};

class ChartTab : public QObject {
    Q_OBJECT
public:
    ChartTab(const ChartTabControls& controls, const ChartTabState& state, QObject* parent = nullptr);
    ~ChartTab() override;

    ChartList& chartList() { return *m_list; }

    // Recomputes the system curve, the axis numbers and their places, the unit
    // captions and the descriptions, then asks the canvas to repaint. A failure
    // of the curve is reported after the current event, and the chart is drawn
    // without it.
    void Chart_Refresh();
    // Chart_Refresh now when the chart is on screen; otherwise its showing
    // does it, so a keystroke on another tab never pays for the curve.
    void Chart_RefreshWhenShown();
    // The flow axis' caption and the head axis' picture of these units; the
    // window calls it when its units change, with the other captions.
    void Chart_ShowUnitCaptions(Units units);

    // "Find": the pumps meeting the entries become the chosen pumps.
    void bbMarkSpecs11_Action();
    // "Clear": empties flow and head, percent back to 100.
    void bbMarkSpecs1_Action();
    // Replaces the chosen pumps by those passing (flow, tdh .. tdh + percent).
    void Chart_FindPump(float flow, float tdh, float percent);

    // Draw the chart and the legend with the painter of their canvas's paint.
    void paintChart(QPainter& painter);
    void paintLegend(QPainter& painter);

    // The scale and grid of the last refresh.
    const PumpChart::ChartScale& scale() const { return m_scale; }
    const PumpChart::ChartGrid& grid() const { return m_grid; }

    // The axis-number label i of each axis; nullptr when none was made.
    QLabel* xAxisLabel(int i) const;
    QLabel* yAxisLabel(int i) const;

signals:
    // The user changed what the project stores of this tab: a pump or chart
    // checked or unchecked, Find or Clear pressed.
    void choiceEdited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LabelArray;
    void Chart_ClearAxisLabels();
    void placeAxisLabels();
    void paintTdhCaption();
    Units units() const;

    ChartTabControls m_c;
    ChartTabState m_state;
    std::unique_ptr<ChartList> m_list;
    std::unique_ptr<LabelArray> m_xLabels;
    std::unique_ptr<LabelArray> m_yLabels;
    ProjectSnapshot m_project;
    bool m_haveSystemCurve = false;
    PumpChart::ChartScale m_scale;
    PumpChart::ChartGrid m_grid;
    Units m_captionUnits = Units::US;
};

// The installed picture of the head axis' caption in these units (null when
// it cannot be opened).
const QImage& tdhCaption(Units units);

// Makes the Chart tab's controls on `page` where the main window's form puts
// them (window coordinates, the page's origin at the window's), for use where
// no form provides them. The axis-number arrays are left to the tab.
ChartTabControls makeChartTabControls(QWidget* page);
