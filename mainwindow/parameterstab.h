#pragma once
// The Parameters tab at work: the results shown from the project record and
// the warning markers with their message list. It drives controls handed to
// it and reaches the window only through the state below, so it works
// without the main window. The open project is Globals::SysVal.

#include "core/units.h"
#include "hydraulics/warnings.h"
#include "mainwindow/formtable.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class FormCanvas;
class QLabel;
class QLineEdit;
class QTextEdit;

// The controls of the Parameters tab. The form's rows say which fields show
// which result, with how many decimals, and where markers sit.
struct ParametersTabControls {
    const FormControls* form = nullptr;
    const WindowCoords* coords = nullptr;
    // The result fields and the Chart tab's two design-point labels, in the
    // order they are greyed and cleared.
    std::vector<QWidget*> results;
    QLineEdit* efTotalFlowRate = nullptr;
    QLineEdit* efTDH = nullptr;
    QLabel* stGPMChart = nullptr;
    QLabel* stTDHChart = nullptr;
    QTextEdit* efMsgBox = nullptr;
    // The warning markers: lookup(i) gives member i or nullptr.
    std::function<FormCanvas*(qint64)> cvAlert;
    std::function<qint64()> cvAlertCount;
};

// The window state the tab reads and writes; every reference must outlive the tab.
struct ParametersTabState {
    // Warning rows: state (0 none, 1 caution, 2 error, 3 note), marker top, marker left, nominal severity.
    std::vector<std::array<std::int64_t, 4>>& warningList;
    QStringList& warningText;
    // Severity of each shown warning marker, by marker index.
    std::array<std::int64_t, 18>& alertColor;
};

class ParametersTab : public QObject {
    Q_OBJECT
public:
    ParametersTab(const ParametersTabControls& controls, const ParametersTabState& state, QObject* parent = nullptr);
    ~ParametersTab() override;

    // ---- Results
    // Writes the record's results into the result fields and the Chart tab's two labels.
    void Params_DisplayCalculations();
    const std::vector<QWidget*>& resultControls() const { return m_c.results; }
    // Empties them: a project just loaded shows no results but its own.
    void clearResults();
    // Results of other inputs are drawn greyed, with a help tag that says so.
    void showResultsAsCurrent(bool current);

    // ---- Warning table and markers
    // The warning table in the wording of units, its markers beside the
    // controls as laid out now; no row marked.
    void buildWarningTable(Units units);
    // Marks the rows a check marked; the others keep their state.
    void markRows(const std::array<int, Hydraulics::WarningRowCount>& state);
    void Warning_Clear();
    void Warning_Show();
    void cvAlert_Paint(const FormEventArgs& e);

private:
    ParametersTabControls m_c;
    ParametersTabState m_state;
};
