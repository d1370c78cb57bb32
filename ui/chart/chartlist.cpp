/*
 * Fills a tree view with the catalogue's charts and, when a chart opens, with its curve captions,
 * each box showing whether its caption is in the shared curve-list string. A user's toggle
 * rewrites that string through applyToggle; Chart_PumpCheckList then resets every box from it and
 * choiceChanged is emitted. Boxes the program sets are set inside LoadingChecks, which raises
 * m_loadChecks and blocks the tree's signals, so they are never taken for toggles. The tag role
 * tells chart rows from pump rows, and heading rows for discontinued charts carry no tag.
 */
#include "ui/chart/chartlist.h"

#include "engine/core/connectguarded.h"
#include "engine/core/errorreporting.h"
#include "engine/pumpchart/pumpcatalogue.h"

#include <QSignalBlocker>
#include <QTreeWidget>
#include <pugixml.hpp>

namespace {

using ErrorReportingProperties::guarded;
using PumpChart::RowCheck;

// Holds kChartTag or kPumpTag; a row without it is a heading.
constexpr int kTagRole = Qt::UserRole;
// The check state the program last showed: a toggle is judged by what the
// row showed, whatever state the view moved the box to, and a keyboard
// toggle finds the same as a click.
constexpr int kShownRole = Qt::UserRole + 1;

// An untagged row gives an empty string.
QString tagOf(const QTreeWidgetItem* item) { return item->data(0, kTagRole).toString(); }

// Unchecked and any value not listed map to Qt::Unchecked.
Qt::CheckState qtState(RowCheck state)
{
    switch (state) {
    case RowCheck::Checked: return Qt::Checked;
    case RowCheck::Indeterminate: return Qt::PartiallyChecked;
    case RowCheck::Unchecked: break;
    }
    return Qt::Unchecked;
}

// Sets a flag while the program itself sets check boxes, whatever way it leaves.
class LoadingChecks {
public:
    // Saving the old value lets scopes nest: an inner scope's end leaves the flag as the outer one
    // set it, and the blocker restores the tree's earlier blocking the same way.
    LoadingChecks(bool& flag, QTreeWidget* tree) : m_flag(flag), m_old(flag), m_blocker(tree) { m_flag = true; }
    ~LoadingChecks() { m_flag = m_old; }
    LoadingChecks(const LoadingChecks&) = delete;
    LoadingChecks& operator=(const LoadingChecks&) = delete;

private:
    bool& m_flag;
    bool m_old;
    QSignalBlocker m_blocker;
};

} // namespace

ChartList::ChartList(QTreeWidget* tree, QString& curveList, const std::vector<ChartDataType>& pumpData,
                     const std::shared_ptr<pugi::xml_document>& pumpDataXML, bool connectEvents, QObject* parent)
    : QObject(parent), m_tree(tree), m_curveList(curveList), m_pumpData(pumpData), m_pumpDataXML(pumpDataXML)
{
    // A double click toggles a chart once, here; the view's own toggle would undo it.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setRootIsDecorated(true);
    connectGuarded(m_tree, &QTreeWidget::itemCollapsed, this, QStringLiteral(" lbCharts_ExpandRow"),
                   [this](QTreeWidgetItem* item) { lbCharts_CollapseRow(item); });
    // With connectEvents false only the collapse handler is connected; changes, expansion and
    // double clicks are left to the caller.
    if (!connectEvents)
        return; // the form made the list and set its look
    m_tree->setColumnCount(1);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setDragEnabled(false);
    connectGuarded(m_tree, &QTreeWidget::itemChanged, this, QStringLiteral(" lbCharts_CellAction"),
                   [this](QTreeWidgetItem* item, int column) { lbCharts_CellAction(item, column); });
    connectGuarded(m_tree, &QTreeWidget::itemExpanded, this, QStringLiteral(" lbCharts_ExpandRow"),
                   [this](QTreeWidgetItem* item) { lbCharts_ExpandRow(item); });
    connectGuarded(m_tree, &QTreeWidget::itemDoubleClicked, this, QStringLiteral(" lbCharts_DoubleClick"),
                   [this] { lbCharts_DoubleClick(); });
}

QStringList ChartList::captionsOfChart(const QString& chartName) const
{
    return PumpChart::curveNamesOfChart(m_pumpDataXML.get(), chartName);
}

void ChartList::setShownCheck(QTreeWidgetItem* item, RowCheck state)
{
    item->setData(0, kShownRole, static_cast<int>(state));
    item->setCheckState(0, qtState(state));
}

void ChartList::Chart_LoadChartList()
{
    // i lives outside the lambda so the catch can report how far the loop got: failing on the
    // fourth chart of ten reports i = 3 and Numcharts = 9.
    std::int64_t i = 0;
    guarded(QStringLiteral("Chart_LoadChartList"), [&](std::int64_t&) {
        try {
            const LoadingChecks loading(m_loadChecks, m_tree);
            m_tree->clear();
            for (i = 0; i < static_cast<std::int64_t>(m_pumpData.size()); ++i) {
                const QString& name = m_pumpData[static_cast<std::size_t>(i)].Menu;
                auto* row = new QTreeWidgetItem(m_tree, QStringList{name});
                if (PumpChart::isDiscontinuedChart(name)) {
                    // A heading divides the list: no box, nothing to open.
                    row->setFlags(Qt::ItemIsEnabled);
                    continue;
                }
                row->setData(0, kTagRole, QString::fromLatin1(kChartTag));
                row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
                // Signals are blocked here, so setting the box raises no itemChanged.
                setShownCheck(row, RowCheck::Unchecked);
            }
        } catch (...) {
            ErrorReportingProperties::ErrorReport_Add(static_cast<float>(i), QStringLiteral("i"));
            ErrorReportingProperties::ErrorReport_Add(static_cast<float>(m_pumpData.size()) - 1,
                                                      QStringLiteral("Numcharts"));
            // Rethrown after adding context, so guarded makes the report.
            throw;
        }
    });
}

void ChartList::lbCharts_ExpandRow(QTreeWidgetItem* item)
{
    QString pname;
    if (!item || tagOf(item) != QLatin1String(kChartTag))
        return;
    try {
        const LoadingChecks loading(m_loadChecks, m_tree);
        // Rows are made anew at every opening, with the current choice.
        qDeleteAll(item->takeChildren());
        for (const QString& caption : captionsOfChart(item->text(0))) {
            pname = caption;
            auto* row = new QTreeWidgetItem(item, QStringList{caption});
            row->setData(0, kTagRole, QString::fromLatin1(kPumpTag));
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable |
                          Qt::ItemNeverHasChildren);
            // Each caption starts checked only when it is already in the curve list.
            setShownCheck(row, PumpChart::inCurveList(m_curveList, caption) ? RowCheck::Checked : RowCheck::Unchecked);
        }
    } catch (...) {
        ErrorReportingProperties::ErrorReport_Add(item->text(0), QStringLiteral("ChartName"));
        ErrorReportingProperties::ErrorReport_Add(pname, QStringLiteral("pname"));
        throw;
    }
}

void ChartList::lbCharts_CollapseRow(QTreeWidgetItem* item)
{
    if (!item || tagOf(item) != QLatin1String(kChartTag))
        return;
    const LoadingChecks loading(m_loadChecks, m_tree);
    qDeleteAll(item->takeChildren());
}

void ChartList::lbCharts_CellAction(QTreeWidgetItem* item, int column)
{
    // m_loadChecks drops the changes the program makes itself; only column 0 has a box.
    if (m_loadChecks || !item || column != 0)
        return;
    const QString tag = tagOf(item);
    if (tag.isEmpty())
        return; // a heading row has no box to toggle
    bool known = false;
    const int shownValue = item->data(0, kShownRole).toInt(&known);
    // The toggle goes by what the row showed before, since the view has already moved the box by
    // the time this runs; a row with no stored state counts as unchecked.
    const RowCheck shown = known ? static_cast<RowCheck>(shownValue) : RowCheck::Unchecked;
    // A chart row toggles every caption of its chart, a pump row only its own caption.
    const QStringList captions =
        tag == QLatin1String(kChartTag) ? captionsOfChart(item->text(0)) : QStringList{item->text(0)};
    m_curveList = PumpChart::applyToggle(m_curveList, captions, shown);
    // Every box is reset from the new string, so a chart row follows its pumps and the pumps
    // follow their chart.
    Chart_PumpCheckList();
    emit choiceChanged();
}

void ChartList::Chart_PumpCheckList()
{
    guarded(QStringLiteral("Chart_PumpCheckList"), [&](std::int64_t&) {
        const LoadingChecks loading(m_loadChecks, m_tree);
        // The iterator reaches the pump rows of opened charts only, since closed charts have their
        // children deleted.
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
            QTreeWidgetItem* row = *it;
            const QString tag = tagOf(row);
            if (tag == QLatin1String(kChartTag))
                setShownCheck(row, PumpChart::chartRowCheck(captionsOfChart(row->text(0)), m_curveList));
            else if (tag == QLatin1String(kPumpTag))
                setShownCheck(row, PumpChart::inCurveList(m_curveList, row->text(0)) ? RowCheck::Checked
                                                                                     : RowCheck::Unchecked);
        }
    });
}

void ChartList::lbCharts_DoubleClick()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* row = selected.first();
    // Only chart rows open; the view's own double-click expansion is turned off in the
    // constructor, so this is the single toggle.
    if (tagOf(row) == QLatin1String(kChartTag))
        row->setExpanded(!row->isExpanded());
}
