// The Pipes tab's friction coefficients: the list of TempPipeData's rows,
// the current coefficient it chooses, and the user's own rows.
#include "ui/prefswindow/preferences.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/numbers.h"
#include "ui/prefswindow/prefscells.h"

namespace {

// Values outside the usual range are only warned about.
QColor coefficientColour(const QString& text)
{
    // A value below 100 or above 200 gets the yellow warning fill, one from 100 to 200 inclusive
    // white: "150" stays white, while "0", the value a new row starts with, is yellow.
    const double value = Num::parse(text);
    return value < 100.0 || value > 200.0 ? QColor(0xFF, 0xE8, 0x00) : QColor(0xFF, 0xFF, 0xFF);
}

} // namespace

// The label reads name, a spaced slash, then value: "Steel" and "120" show as "Steel / 120".
void Preferences::showCurrentCoefficient(const QString& name, const QString& value)
{
    // The label draws "&" as it is: no doubling.
    checkedRef(stCurrentCoeff, "current coefficient label").setText(name + QStringLiteral(" / ") + value);
}

// The US set's own rows are the catalogue's rows after the built-in ones, copied whole each time:
// with three built-in names and five catalogue rows, rows 3 and 4 become its two rows. Each
// handler here that changes the catalogue calls this before repopulating or returning.
void Preferences::keepCoefficientRows()
{
    const PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
    PrefType& us = checkedRef(PrefsTemp[0].get(), "US set");
    const qsizetype builtIn = PipeClassType::builtInCoeffNames().size();
    us.PipeCoeff_Names = catalogue.PipeCoeff_Names.mid(builtIn);
    us.PipeCoeff_Values = catalogue.PipeCoeff_Values.mid(builtIn);
}

// Rebuilds the list from the catalogue, one row per name, selects the row whose name equals the US
// set's current name, or row 0 when none does, and shows that row in the label. spot is set to 1
// once the old rows are gone.
void Preferences::PopulatePipeCoeff()
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-PopulatePipeCoeff"), [this](std::int64_t& spot) {
        PrefsListBox& list = checkedRef(lbPipeCoeff, "coefficient list");
        list.deleteAllRows();
        spot = 1;
        const PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
        const QStringList names = catalogue.PipeCoeff_Names;
        const QStringList values = catalogue.PipeCoeff_Values;
        const QString current = checkedRef(PrefsTemp[0].get(), "US set").PipeCoeff_CurrentName;
        int match = -1;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const int row = list.addRow({names[i], checkedAt(values, i)});
            // Only rows past MaxDefaultCoeffs get editable cells: with MaxDefaultCoeffs at 4, rows
            // 0 to 4 stay fixed and row 5 onward can be edited.
            if (i > MaxDefaultCoeffs) {
                list.setCellEditable(row, 0, true);
                list.setCellEditable(row, 1, true);
            }
            // Of several rows with the current name the last counts.
            if (names[i] == current)
                match = row;
        }
        // The index is read back after being set, and a negative one leaves the label as it was.
        list.setListIndex(match < 0 ? 0 : match);
        const int shown = list.listIndex();
        if (shown >= 0)
            showCurrentCoefficient(list.cell(shown, 0), list.cell(shown, 1));
    });
}

// Column-wide editing and sorting are turned off; PopulatePipeCoeff enables the single cells of
// user rows instead. Without sorting a list row keeps the catalogue index that the other handlers
// use directly.
void Preferences::lbPipeCoeff_Open(const FormEventArgs&)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeCoeff-Open"), [this](std::int64_t&) {
        PrefsListBox& list = checkedRef(lbPipeCoeff, "coefficient list");
        for (int column : {0, 1}) {
            list.setColumnEditable(column, false);
            list.setColumnSortable(column, false);
        }
    });
}

void Preferences::lbPipeCoeff_Change(const ListEventArgs&)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeCoeff-Change"), [this](std::int64_t&) {
        // Selection changes made while LoadFlag is false are dropped, leaving the US set's current
        // name and value as they are.
        if (!LoadFlag)
            return;
        const int row = lbPipeCoeff->listIndex();
        // The delete button follows the row before the no-selection check, so losing the selection
        // updates it too.
        bbPipeCoeffDel->setEnabled(row > MaxDefaultCoeffs);
        if (row < 0)
            return;
        showCurrentCoefficient(lbPipeCoeff->cell(row, 0), lbPipeCoeff->cell(row, 1));
        const PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
        PrefType& us = checkedRef(PrefsTemp[0].get(), "US set");
        us.PipeCoeff_CurrentName = checkedAt(catalogue.PipeCoeff_Names, row);
        us.PipeCoeff_CurrentValue = checkedAt(catalogue.PipeCoeff_Values, row);
    });
}

// A click sets the current coefficient from the catalogue at the clicked row, whatever LoadFlag
// holds, and answers false, so the click is not reported as handled.
bool Preferences::lbPipeCoeff_CellClick(const ListEventArgs& e)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeCoeff-CellClick"), [this, &e](std::int64_t&) {
        const PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
        PrefType& us = checkedRef(PrefsTemp[0].get(), "US set");
        us.PipeCoeff_CurrentName = checkedAt(catalogue.PipeCoeff_Names, e.row);
        us.PipeCoeff_CurrentValue = checkedAt(catalogue.PipeCoeff_Values, e.row);
        showCurrentCoefficient(us.PipeCoeff_CurrentName, us.PipeCoeff_CurrentValue);
        bbPipeCoeffDel->setEnabled(e.row > MaxDefaultCoeffs);
    });
    return false;
}

void Preferences::lbPipeCoeff_CellTextChange(const ListEventArgs& e)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeCoeff-CellTextChange"), [this, &e](std::int64_t&) {
        PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
        const QString name = lbPipeCoeff->cell(e.row, 0);
        const QString value = lbPipeCoeff->cell(e.row, 1);
        // The list row index is the catalogue index, so both cells are written back at e.row
        // before the US set's rows are refreshed.
        checkedAt(catalogue.PipeCoeff_Names, e.row) = name;
        checkedAt(catalogue.PipeCoeff_Values, e.row) = value;
        keepCoefficientRows();
        // The selected row is the current coefficient: it follows its edits
        // at once, so that OK commits what the row shows.
        if (e.row == lbPipeCoeff->listIndex()) {
            PrefType& us = checkedRef(PrefsTemp[0].get(), "US set");
            us.PipeCoeff_CurrentName = name;
            us.PipeCoeff_CurrentValue = value;
            showCurrentCoefficient(name, value);
        }
    });
}

bool Preferences::lbPipeCoeff_CellBackgroundPaint(const ListEventArgs& e)
{
    return PrefsCells::fillValueCell(e, &coefficientColour);
}

bool Preferences::lbPipeCoeff_CellKeyDown(const ListEventArgs& e)
{
    return PrefsCells::takeKey(checkedRef(e.list, "coefficient list"), e.row, e.column, e.key);
}

// The new row's "0" lies below 100, so it shows the warning fill until edited; repopulating makes
// it editable when its index exceeds MaxDefaultCoeffs.
void Preferences::bbPipeCoeffAdd_Action(const FormEventArgs&)
{
    PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
    catalogue.PipeCoeff_Names.append(QStringLiteral("New Coeff"));
    catalogue.PipeCoeff_Values.append(QStringLiteral("0"));
    keepCoefficientRows();
    PopulatePipeCoeff();
}

void Preferences::bbPipeCoeffDel_Action(const FormEventArgs&)
{
    const int row = lbPipeCoeff->listIndex();
    // Rows up to MaxDefaultCoeffs are not deleted.
    if (row <= MaxDefaultCoeffs)
        return;
    PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
    // The row index is checked in both lists before either is shortened, so names and values stay
    // the same length.
    checkedAt(catalogue.PipeCoeff_Names, row);
    checkedAt(catalogue.PipeCoeff_Values, row);
    catalogue.PipeCoeff_Names.removeAt(row);
    catalogue.PipeCoeff_Values.removeAt(row);
    keepCoefficientRows();
    PopulatePipeCoeff();
}
