#pragma once
// The Parameters tab at work: the results shown from the project record and
// the warning markers with their message list. It drives controls handed to
// it and reaches the window only through the state below, so it works
// without the main window. The open project is Globals::SysVal.

#include "engine/core/numbers.h"
#include "engine/core/units.h"
#include "engine/hydraulics/warnings.h"
#include "ui/form/formtable.h"
#include "ui/mainwindow/warningmarker.h"

#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class FormCanvas;
class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;

// The inputs and the captions the tab words and enables.
// clang-format off
#define PARAMETERS_TAB_INPUTS(X) \
    X(QLineEdit, efTransLenPreV) X(QLineEdit, efTransLenPostV) X(QLineEdit, efManifoldLift) X(QLineEdit, efManifoldLength) \
    X(QLineEdit, efLateralsPerCell) X(QLineEdit, efLateralLength) X(QComboBox, cboOrificeSize) X(QComboBox, cboOrificeSpacing) \
    X(QComboBox, cboResidualHead) X(QLineEdit, efDesignFlowRate) X(QLineEdit, efAddonLbl) X(QLineEdit, efAddon) \
    X(QComboBox, pmValveModel) X(QComboBox, pmTransPCPreV) X(QComboBox, pmTransPCPostV) X(QComboBox, pmManifoldPC) \
    X(QComboBox, pmLateralPC) X(QComboBox, pmTransSizePreV) X(QComboBox, pmTransSizePostV) X(QComboBox, pmManifoldSize) \
    X(QComboBox, pmLateralSize) X(QLabel, stAddonHL) X(QLabel, stTransLenPostV) X(QLabel, stTransSizePostV) \
    X(QLabel, stTransPCPostV) X(QLabel, stTransHLPostV) X(QLineEdit, efTransHLPostV) X(QLineEdit, efVolTransPostV) \
    X(QLabel, stVolTransPostV) X(QLabel, stVelocityPostV) X(QLineEdit, efVelocityPostV)
// clang-format on

// The controls of the Parameters tab. The form's rows say which fields show
// which result, with how many decimals, and where markers sit.
struct ParametersTabControls {
#define X(Type, name) Type* name = nullptr;
    PARAMETERS_TAB_INPUTS(X)
#undef X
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
    // The warning table, one row more than the checks mark.
    std::vector<WarningMarker>& warningList;
    QStringList& warningText;
    // Severity of each shown warning marker, by marker index.
    std::array<std::int64_t, 18>& alertColor;
    // The program fills the controls: nothing is stored.
    const bool& loadFlag;
    const bool& pressurized;
    // The pipe coefficient the design point is computed with.
    const float& currentCoeff;
    // What the last validation pass decided.
    bool& calculatingOK;
    bool& chartingOK;
    // One validation pass after a stored change.
    std::function<void()> checkParameters;
};

class ParametersTab : public QObject {
    Q_OBJECT
public:
    ParametersTab(const ParametersTabControls& controls, const ParametersTabState& state, QObject* parent = nullptr);
    ~ParametersTab() override;

    // ---- Inputs: key filter, the Return and Tab cycle, storing
    using Keys = Num::Typing;
    bool inputKeyDown(const FormEventArgs& e, Keys keys);
    void typedTextChange(const FormEventArgs& e);
    void typedLostFocus(const FormEventArgs& e, bool rewrite);
    void storeOrificeSize(bool rewrite);
    void popupChange(const FormEventArgs& e);
    void pipeClassChange(const FormEventArgs& e);
    bool efAddonLbl_KeyDown(const FormEventArgs& e);
    void efAddonLbl_TextChange(const FormEventArgs& e);
    void pmValveModel_Change(const FormEventArgs& e);
    // Enables the after-valve controls for a valve model, disables them and
    // writes "0" into the after-valve length for "None".
    void applyValveEnabling();
    // The add-on loss caption: the add-on name with the unit of the unit system in force.
    void refreshAddonCaption();
    // Shows the record's inputs in the controls for the system type; the
    // caller keeps them from storing (the loading flag, signals blocked). A
    // popup text its list lacks shows, and is kept as, the list's first row.
    void loadInputs();

    // ---- Layout
    // Lays the tab out for the system type; throws for a control the form lacks.
    void layOut();

    // ---- Results
    // Writes the record's results into the result fields and the Chart tab's two labels.
    void Params_DisplayCalculations();
    const std::vector<QWidget*>& resultControls() const { return m_c.results; }
    // Empties them: a project just loaded shows no results but its own.
    void clearResults();
    // Results of other inputs are drawn greyed, with a help tag that says so.
    void showResultsAsCurrent(bool current);

    // ---- Validation pass, design point and help tags
    // One validation pass over the record and the five control texts the
    // checks read as typed: clears the warnings, checks the inputs, computes
    // and shows the design point when they hold no error, shows the warnings.
    void Check_Parameters();
    // The design point into the record, its checks, then the results shown.
    void Calc_OperatingPoint();
    // Marks the result rows and decides chartingOK.
    void Check_Calculations();
    // The help tags the form's rows carry, then the warning table with its
    // markers' places read from the controls as they are laid out now.
    void Setup_Help();
    // The unit system the help tags and warning texts were last built for.
    bool helpBuilt() const { return m_helpBuilt; }
    Units helpUnits() const { return m_helpUnits; }
    // The last pass found an input error.
    bool inputErrorStands() const { return m_inputErrorStands; }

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
    const FormControls& form() const { return checkedRef(m_c.form, "form"); }
    QWidget* nextInput(const QWidget* from) const;
    void storeTyped(QWidget* control, const QString& text);
    bool storePopupText(QComboBox* popup);
    // The size popup that lists the sizes of a pipe-class popup; nullptr for another control.
    QComboBox* sizePopupOf(const QComboBox* classPopup) const;
    void loadOrificeSize();

    ParametersTabControls m_c;
    ParametersTabState m_state;
    Units m_helpUnits = Units::US;
    bool m_helpBuilt = false;
    bool m_inputErrorStands = false;
};
