#pragma once
// The Chart tab's list of charts and pumps ("Choose Pumps"): one row per
// catalogue chart, opening into one row per pump curve, each with a check
// box that chooses pumps; charts named "Discontinued" are headings without a
// box. It drives any QTreeWidget, so the form's own list can be handed in.

#include "engine/core/records.h"
#include "engine/pumpchart/curvelist.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
namespace pugi {
class xml_document;
}

class ChartList : public QObject {
    Q_OBJECT
public:
    // Row tags, as the list keeps them in column 0.
    static constexpr const char* kChartTag = "C";
    static constexpr const char* kPumpTag = "P";

    // The list edits `curveList` (the window's chosen pumps) in place and reads
    // the catalogue from the two references, which must outlive it. With
    // connectEvents false the form delivers the cell action, expand and double
    // click to the handlers below itself; closing a chart is always seen here.
    ChartList(QTreeWidget* tree, QString& curveList, const std::vector<ChartDataType>& pumpData,
              const std::shared_ptr<pugi::xml_document>& pumpDataXML, bool connectEvents = true,
              QObject* parent = nullptr);

    QTreeWidget* tree() const { return m_tree; }

    // Fills the list with one row per chart of the catalogue, all unchecked.
    void Chart_LoadChartList();
    // Brings every check box in line with the chosen pumps.
    void Chart_PumpCheckList();

    // Handlers of the list's events; connected here through connectGuarded,
    // public so that a form that binds the events itself can call them
    // instead. They throw; the connection or the binding reports.
    void lbCharts_CellAction(QTreeWidgetItem* item, int column);
    void lbCharts_ExpandRow(QTreeWidgetItem* item);
    void lbCharts_CollapseRow(QTreeWidgetItem* item);
    void lbCharts_DoubleClick();

    // True while the program sets check boxes; changes then are not the user's.
    bool Chart_LoadChecks() const { return m_loadChecks; }

signals:
    // The user changed the chosen pumps; the chart should be drawn again.
    void choiceChanged();

private:
    QStringList captionsOfChart(const QString& chartName) const;
    void setShownCheck(QTreeWidgetItem* item, PumpChart::RowCheck state);

    QTreeWidget* m_tree;
    QString& m_curveList;
    const std::vector<ChartDataType>& m_pumpData;
    const std::shared_ptr<pugi::xml_document>& m_pumpDataXML;
    bool m_loadChecks = false;
};
