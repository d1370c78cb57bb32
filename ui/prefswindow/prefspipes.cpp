// The Pipes tab's pipe types and sizes: the two lists, their buttons, the
// tab's US/metric switch, and the catalogue refresh after an edit.
#include "ui/prefswindow/preferences.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "ui/form/formpopup.h"
#include "ui/form/formtable.h"
#include "ui/form/numericinput.h"
#include "ui/prefswindow/prefscells.h"

#include <QPainter>

namespace {

// The sets hold pointers, so even a const container yields a writable set; index 0 is the US set
// and 1 the metric one, as refreshPipeCatalogue loads them, and an index outside the container or
// a null entry fails the checks.
PrefType& workingSet(const PrefSets& sets, std::int64_t index)
{
    return checkedRef(checkedAt(sets, index).get(), "default set");
}

// The dragged element lands at `to`; those between move one place toward `from`.
template <typename Array>
void shiftElement(Array& a, long long from, long long to)
{
    // Copying first frees the element's slot; checking `to` before any move means a bad target
    // fails with the array untouched.
    auto kept = checkedAt(a, from);
    checkedAt(a, to);
    const long long step = to < from ? -1 : 1;
    // For from 1 to 3 on [a,b,c,d], c and d each step back one place and b lands at 3, giving
    // [a,c,d,b]; from 3 to 1 gives [a,d,b,c]. When from equals to, the loop runs zero times and
    // the element is written back in place.
    for (long long i = from + step; step > 0 ? i <= to : i >= to; i += step)
        a[i - step] = a[i];
    a[to] = kept;
}

// The inside diameters the catalogue leaves out are painted red.
QColor diameterColour(const QString& text)
{
    // The "0" a new size starts with is one such value; any diameter that does not read as zero is
    // painted white.
    return Num::parse(text) == 0.0 ? QColor(0xFF, 0x00, 0x00) : QColor(0xFF, 0xFF, 0xFF);
}

} // namespace

namespace PrefsCells {

// Return, Tab and Enter hop editing to the other column of the same row (0 to 1, 1 to 0) and
// answer true. Any other key in column 0 answers false; in column 1 the answer is true exactly
// when the decimal numeric filter refuses the key.
bool takeKey(PrefsListBox& list, int row, int column, const QString& key)
{
    const char16_t code = FormKey::code(key);
    if (code == FormKey::Return || code == FormKey::Tab || code == FormKey::Enter) {
        list.editCell(row, column == 0 ? 1 : 0);
        return true;
    }
    if (column != 1)
        return false;
    return !NumericInput::takesKey(code, Num::Typing::Decimal);
}

bool fillValueCell(const ListEventArgs& e, QColor (*colourOf)(const QString& text))
{
    // Only the value column of an existing row is painted; a null list or painter, or a row
    // outside 0..rowCount()-1, is passed over, and the answer is false whether or not the cell was
    // filled.
    if (!e.list || !e.painter || e.column != 1 || e.row < 0 || e.row >= e.list->rowCount())
        return false;
    e.painter->fillRect(e.area, colourOf(e.list->cell(e.row, 1)));
    return false;
}

} // namespace PrefsCells

// Void handlers are wrapped to answer false, so both kinds share the one name-keyed table; the
// lambda captures `this`, so an entry is only usable while this window exists.
void Preferences::addListHandler(const char* name, void (Preferences::*handler)(const ListEventArgs&))
{
    m_listHandlers.insert(QString::fromUtf8(name), [this, handler](const ListEventArgs& e) {
        (this->*handler)(e);
        return false;
    });
}

void Preferences::addListHandler(const char* name, bool (Preferences::*handler)(const ListEventArgs&))
{
    m_listHandlers.insert(QString::fromUtf8(name),
                          [this, handler](const ListEventArgs& e) { return (this->*handler)(e); });
}

// Each name joins a control with one of its events; list events go through addListHandler because
// they carry ListEventArgs, and the button, radio and Open events go through addHandler.
void Preferences::registerPipesHandlers()
{
    addHandler("rbUSMetricPipe_Action", &Preferences::rbUSMetricPipe_Action);
    addHandler("bbPipeTypeAdd_Action", &Preferences::bbPipeTypeAdd_Action);
    addHandler("bbPipeTypeDel_Action", &Preferences::bbPipeTypeDel_Action);
    addHandler("lbPipeType_Open", &Preferences::lbPipeType_Open);
    addListHandler("lbPipeType_Change", &Preferences::lbPipeType_Change);
    addListHandler("lbPipeType_CellTextChange", &Preferences::lbPipeType_CellTextChange);
    addListHandler("lbPipeType_DragRow", &Preferences::lbPipeType_DragRow);
    addListHandler("lbPipeType_DragReorderRows", &Preferences::lbPipeType_DragReorderRows);
    addListHandler("lbPipeType_SortColumn", &Preferences::lbPipeType_SortColumn);
    addHandler("bbPipeSizeAdd_Action", &Preferences::bbPipeSizeAdd_Action);
    addHandler("bbPipeSizeDel_Action", &Preferences::bbPipeSizeDel_Action);
    addHandler("lbPipeSize_Open", &Preferences::lbPipeSize_Open);
    addListHandler("lbPipeSize_CellClick", &Preferences::lbPipeSize_CellClick);
    addListHandler("lbPipeSize_Change", &Preferences::lbPipeSize_Change);
    addListHandler("lbPipeSize_CellTextChange", &Preferences::lbPipeSize_CellTextChange);
    addListHandler("lbPipeSize_SortColumn", &Preferences::lbPipeSize_SortColumn);
    addListHandler("lbPipeSize_DragRow", &Preferences::lbPipeSize_DragRow);
    addListHandler("lbPipeSize_DragReorderRows", &Preferences::lbPipeSize_DragReorderRows);
    addListHandler("lbPipeSize_CellBackgroundPaint", &Preferences::lbPipeSize_CellBackgroundPaint);
    addListHandler("lbPipeSize_CellKeyDown", &Preferences::lbPipeSize_CellKeyDown);
    addHandler("lbPipeCoeff_Open", &Preferences::lbPipeCoeff_Open);
    addListHandler("lbPipeCoeff_Change", &Preferences::lbPipeCoeff_Change);
    addListHandler("lbPipeCoeff_CellClick", &Preferences::lbPipeCoeff_CellClick);
    addListHandler("lbPipeCoeff_CellTextChange", &Preferences::lbPipeCoeff_CellTextChange);
    addListHandler("lbPipeCoeff_CellBackgroundPaint", &Preferences::lbPipeCoeff_CellBackgroundPaint);
    addListHandler("lbPipeCoeff_CellKeyDown", &Preferences::lbPipeCoeff_CellKeyDown);
    addHandler("bbPipeCoeffAdd_Action", &Preferences::bbPipeCoeffAdd_Action);
    addHandler("bbPipeCoeffDel_Action", &Preferences::bbPipeCoeffDel_Action);
}

// ---- The catalogue refresh

void Preferences::refreshPipeCatalogue()
{
    PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
    // Both unit sets are reloaded on each edit, whichever set the Pipes tab shows, so the
    // catalogue follows the working copy in both units.
    catalogue.LoadUserClasses(workingSet(PrefsTemp, 0).PipeType, Units::US, false);
    catalogue.LoadUserClasses(workingSet(PrefsTemp, 1).PipeType, Units::Metric, false);
    PopulatePipeMenus();
    // The refill chose no row: each popup shows its stored class again, as a
    // load would, and stores nothing.
    const PrefType& p = workingSet(PrefsTemp, P_US_MetricFlag);
    const PrefType& np = workingSet(PrefsTemp, NP_US_MetricFlag);
    // Pressurized popups read the set P_US_MetricFlag picks and non-pressurized ones the set
    // NP_US_MetricFlag picks, so each shows the class for the units its own tab shows.
    const std::pair<QComboBox*, const QString*> popups[] = {
        {pmPTransPCPreV, &p.TransPCPreV}, {pmPTransPCPostV, &p.TransPCPostV},   {pmPManifoldPC, &p.ManifoldPC},
        {pmPLateralPC, &p.LateralPC},     {pmNPTransPCPreV, &np.NPTransPCPreV}, {pmNPTransPCPostV, &np.NPTransPCPostV},
    };
    for (const auto& [box, stored] : popups) {
        ComboPopup popup(box);
        // A stored class that the refilled popup no longer lists falls back to the first item, the
        // 0 passed to FindPopIndex.
        popup.selectFromCode(static_cast<int>(Globals::FindPopIndex(*stored, &popup, 0)));
    }
    // The size popups offer their classes' sizes as edited.
    showStoredSizes();
}

// ---- Pipe types

PipeType& Preferences::selectedPipeType()
{
    // The selected row is used directly as the index into the shown set's types; a negative index,
    // as with no row selected, fails the check.
    return checkedAt(workingSet(PrefsTemp, Pipe_US_MetricFlag).PipeType,
                     checkedRef(lbPipeType, "type list").listIndex());
}

void Preferences::fillPipeTypeList(std::int64_t& spot)
{
    PrefsListBox& list = checkedRef(lbPipeType, "type list");
    list.deleteAllRows();
    // `spot` is the progress mark the guarded wrapper hands in; it reads 1 once the old rows are
    // gone.
    spot = 1;
    // Rows follow array order, so row i stands for type i; selectedPipeType, delete and both drag
    // handlers rely on that match.
    for (const PipeType& type : workingSet(PrefsTemp, Pipe_US_MetricFlag).PipeType)
        list.addRow({type.Name});
    // Selecting raises Change, which fills the size list once the window is open.
    list.setListIndex(0);
}

void Preferences::PopulatePipeTypes()
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-PopulatePipeTypes"),
                                      [this](std::int64_t& spot) { fillPipeTypeList(spot); });
}

void Preferences::Switch_USM_Pipes(std::int64_t set)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-Switch_USM_Pipes"), [this, set](std::int64_t& spot) {
        // Any nonzero value means metric; the flag indexes PrefsTemp, so only 0 or 1 is stored,
        // and it is set before the refill so the list reads the newly chosen set.
        Pipe_US_MetricFlag = set != 0 ? 1 : 0;
        fillPipeTypeList(spot);
        checkedRef(lbPipeSize, "size list")
            .headerItem()
            ->setText(1, set != 0 ? QStringLiteral("ID (mm)") : QStringLiteral("ID (in)"));
    });
}

void Preferences::rbUSMetricPipe_Action(const FormEventArgs& e)
{
    // The radio's place in its control array is the unit set, 0 for US and any other for metric;
    // clicks before LoadFlag is set change nothing.
    const qint64 index = ControlArray<RadioMember>::indexOf(e.control);
    if (!LoadFlag)
        return;
    Switch_USM_Pipes(index);
}

void Preferences::followPipeTypeSelection()
{
    // A negative list index means no type is selected: delete and size-add are disabled and the
    // size list is emptied instead of filled from a type.
    const bool selected = lbPipeType->listIndex() >= 0;
    bbPipeTypeDel->setEnabled(selected);
    bbPipeSizeAdd->setEnabled(selected);
    if (selected)
        PopulatePipeSizes();
    else
        lbPipeSize->deleteAllRows();
}

void Preferences::lbPipeType_Change(const ListEventArgs&)
{
    if (!LoadFlag)
        return;
    followPipeTypeSelection();
}

void Preferences::bbPipeTypeAdd_Action(const FormEventArgs&)
{
    // Row and type are appended together, keeping row i matched to type i.
    lbPipeType->addRow({QStringLiteral("NewType")});
    PipeType type;
    type.Name = QStringLiteral("NewType");
    workingSet(PrefsTemp, Pipe_US_MetricFlag).PipeType.push_back(type);
}

void Preferences::bbPipeTypeDel_Action(const FormEventArgs&)
{
    std::vector<PipeType>& types = workingSet(PrefsTemp, Pipe_US_MetricFlag).PipeType;
    const int row = lbPipeType->listIndex();
    // The row is checked before erase, since erasing at an index outside the array is undefined;
    // with no selection the row is negative and the check fails.
    checkedAt(types, row);
    types.erase(types.begin() + row);
    // The list is rebuilt to stay matched to the array, selecting row 0 again, and the catalogue
    // reload then drops the removed type from the class popups.
    PopulatePipeTypes();
    refreshPipeCatalogue();
}

void Preferences::lbPipeType_Open(const FormEventArgs&)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeType-Open"), [this](std::int64_t&) {
        PrefsListBox& list = checkedRef(lbPipeType, "type list");
        // Names are edited in place; sorting is off so a sort cannot move rows away from array
        // order.
        list.setColumnEditable(0, true);
        list.setColumnSortable(0, false);
    });
}

void Preferences::lbPipeType_CellTextChange(const ListEventArgs& e)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeType-CellTextChange"), [this, &e](std::int64_t&) {
        // The name goes to the type of the edited row, whichever is selected.
        checkedAt(workingSet(PrefsTemp, Pipe_US_MetricFlag).PipeType, e.row).Name = lbPipeType->cell(e.row, 0);
        if (lbPipeType->listIndex() >= 0)
            PopulatePipeSizes();
        refreshPipeCatalogue();
    });
}

bool Preferences::lbPipeType_DragRow(const ListEventArgs& e)
{
    // The start row goes to OldPosition, the one field both lists' reorder handlers read; the size
    // list's drag writes it too.
    OldPosition = e.row;
    return true;
}

bool Preferences::lbPipeType_DragReorderRows(const ListEventArgs& e)
{
    return ErrorReportingProperties::guarded(
        QStringLiteral("Prefs-lbPipeType-DragReorderRow"), false, [this, &e](std::int64_t&) {
            // A negative drop position leaves the array alone and answers true; otherwise the
            // types move exactly as the rows did, so row i still stands for type i.
            if (e.newPosition < 0)
                return true;
            shiftElement(workingSet(PrefsTemp, Pipe_US_MetricFlag).PipeType, OldPosition, e.newPosition);
            return false;
        });
}

bool Preferences::lbPipeType_SortColumn(const ListEventArgs&) { return true; }

// ---- Pipe sizes

void Preferences::PopulatePipeSizes()
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-PopulatePipeSizes"), [this](std::int64_t& spot) {
        const PipeType& type = selectedPipeType();
        PrefsListBox& list = checkedRef(lbPipeSize, "size list");
        list.deleteAllRows();
        spot = 1;
        // Rows are counted from ID, and checkedAt on Size fails if Size is shorter, so both arrays
        // must keep the same length, pair i being size i with diameter i.
        for (qsizetype i = 0; i < type.ID.size(); ++i) {
            const int row = list.addRow({checkedAt(type.Size, i)});
            list.setCell(row, 1, type.ID[i]);
        }
    });
}

void Preferences::bbPipeSizeAdd_Action(const FormEventArgs&)
{
    PipeType& type = selectedPipeType();
    // Size and diameter are appended as a pair; the "0" diameter reads as zero, so its cell is
    // painted red until a real value is typed.
    type.Size.append(QStringLiteral("NewSize"));
    type.ID.append(QStringLiteral("0"));
    PopulatePipeSizes();
}

void Preferences::bbPipeSizeDel_Action(const FormEventArgs&)
{
    PipeType& type = selectedPipeType();
    const int row = lbPipeSize->listIndex();
    // Both arrays are checked before either removal, so a failing check leaves every size paired
    // with its diameter.
    checkedAt(type.Size, row);
    checkedAt(type.ID, row);
    type.Size.removeAt(row);
    type.ID.removeAt(row);
    PopulatePipeSizes();
    refreshPipeCatalogue();
}

void Preferences::lbPipeSize_Open(const FormEventArgs&)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeSize-Open"), [this](std::int64_t&) {
        PrefsListBox& list = checkedRef(lbPipeSize, "size list");
        for (int column : {0, 1}) {
            list.setColumnEditable(column, true);
            list.setColumnSortable(column, false);
        }
    });
}

bool Preferences::lbPipeSize_CellClick(const ListEventArgs&)
{
    bbPipeSizeDel->setEnabled(lbPipeSize->listIndex() >= 0);
    return false;
}

void Preferences::lbPipeSize_Change(const ListEventArgs&)
{
    if (!LoadFlag)
        return;
    bbPipeSizeDel->setEnabled(lbPipeSize->listIndex() >= 0);
}

void Preferences::lbPipeSize_CellTextChange(const ListEventArgs& e)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeSize-CellTextChange"), [this, &e](std::int64_t&) {
        PipeType& type = selectedPipeType();
        // Both cells of the edited row are written back, whichever one changed, to the pair at
        // that row of the selected type.
        checkedAt(type.Size, e.row) = lbPipeSize->cell(e.row, 0);
        checkedAt(type.ID, e.row) = lbPipeSize->cell(e.row, 1);
        refreshPipeCatalogue();
    });
}

bool Preferences::lbPipeSize_SortColumn(const ListEventArgs&) { return true; }

bool Preferences::lbPipeSize_DragRow(const ListEventArgs& e)
{
    OldPosition = e.row;
    return true;
}

bool Preferences::lbPipeSize_DragReorderRows(const ListEventArgs& e)
{
    return ErrorReportingProperties::guarded(QStringLiteral("Prefs-lbPipeSize-DragReorderRow"), false,
                                             [this, &e](std::int64_t&) {
                                                 if (e.newPosition < 0)
                                                     return true;
                                                 PipeType& type = selectedPipeType();
                                                 // Both arrays are checked before either moves: a size never parts from
                                                 // its diameter.
                                                 checkedAt(type.ID, OldPosition);
                                                 checkedAt(type.ID, e.newPosition);
                                                 shiftElement(type.Size, OldPosition, e.newPosition);
                                                 shiftElement(type.ID, OldPosition, e.newPosition);
                                                 return false;
                                             });
}

bool Preferences::lbPipeSize_CellBackgroundPaint(const ListEventArgs& e)
{
    return PrefsCells::fillValueCell(e, &diameterColour);
}

bool Preferences::lbPipeSize_CellKeyDown(const ListEventArgs& e)
{
    // Return, Tab and Enter hop between size and diameter; in the diameter column the answer
    // follows the decimal filter.
    return PrefsCells::takeKey(checkedRef(e.list, "size list"), e.row, e.column, e.key);
}
