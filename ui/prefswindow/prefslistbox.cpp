/*
 * A QTreeWidget list whose cells are edited through a delegate, whose selection changes are
 * reported once each, and whose rows are reordered by dragging. The delegate opens a line editor
 * only on cells that cellEditable allows, shows each editor key to onCellKeyDown first, and
 * reports committed text through onCellTextChange. Clicks, row removals, model resets and drops
 * all end in selectionMayHaveChanged, which compares the selection with the remembered row;
 * m_quiet mutes it during steps that take several calls. A drag runs through startDrag, beginDrag,
 * dropEvent, insertionPointAt, dropAt and finalIndex, and m_dragRow carries the dragged row
 * between these calls.
 */
#include "ui/prefswindow/prefslistbox.h"

#include "engine/core/errorreporting.h"
#include "ui/form/formtable.h"
#include "ui/form/numericinput.h"

#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// A per-cell override of editability. When the item holds no value under this role,
// m_editableColumns decides.
constexpr int kEditableRole = Qt::UserRole + 1;
// The format of the drag's payload; acceptsDrop refuses any drag that lacks it.
const QString kRowMime = QStringLiteral("application/x-tarvosel-list-row");

} // namespace

// Cell editors, key hooks, commits and backgrounds of one list.
class PrefsListDelegate final : public QStyledItemDelegate {
public:
    explicit PrefsListDelegate(PrefsListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Returning nullptr means no editor opens. The row and column are stored on the editor
        // because eventFilter sees only the widget when it asks onCellKeyDown.
        if (!m_list->cellEditable(index.row(), index.column()))
            return nullptr;
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setProperty("row", index.row());
        editor->setProperty("column", index.column());
        if (index.column() == m_list->m_settings.numericColumn)
            NumericInput::install(editor, Num::Typing::Decimal);
        // Remembered so that editCell can commit and close this editor before it opens another
        // one.
        m_list->m_editor = editor;
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* field = qobject_cast<QLineEdit*>(editor);
        // Text left unchanged writes nothing and raises no CellTextChange; for example, a cell
        // opened on "12" and left as "12".
        if (!field || model->data(index, Qt::DisplayRole).toString() == field->text())
            return;
        model->setData(index, field->text(), Qt::DisplayRole);
        if (m_list->onCellTextChange)
            m_list->onCellTextChange(index.row(), index.column());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The background goes down first so that the base paint's highlight lies over it.
        // save/restore keeps the hook's pen, brush or clip out of the base paint. The hook's bool
        // result is not used here.
        if (m_list->onCellBackgroundPaint) {
            // A failure while painting is reported once the paint is over.
            const ErrorReportingProperties::PaintScope painting;
            painter->save();
            m_list->onCellBackgroundPaint(*painter, index.row(), index.column(), option.rect);
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            // Editing keys go straight to the editor without asking the hook. Every other key is
            // offered to onCellKeyDown first, and a true answer consumes it.
            if (NumericInput::isEditingKey(key))
                return QStyledItemDelegate::eventFilter(object, event);
            if (m_list->onCellKeyDown && m_list->onCellKeyDown(editor->property("row").toInt(),
                                                               editor->property("column").toInt(), formKeyText(key)))
                return true;
            if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
                // Return ends the edit; it must not travel on to the window's
                // default button.
                QStyledItemDelegate::eventFilter(object, event);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    PrefsListBox* m_list;
};

PrefsListBox::PrefsListBox(QWidget* parent) : QTreeWidget(parent)
{
    // The delegate is parented to the list and reaches its hooks through m_list.
    setItemDelegate(new PrefsListDelegate(this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // A click on the row that is already selected opens the editor.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    // Qt's own sorting stays off: clickHeading sorts by hand, so onSortColumn and unsortable
    // columns can refuse a sort.
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setSectionsMovable(false);
    connect(header(), &QHeaderView::sectionClicked, this, &PrefsListBox::clickHeading);
    // The last column takes up what a user's resize of another leaves.
    connect(header(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column != columnCount() - 1 && !m_fitting)
            fitLastColumn();
    });
    // These three connections cover the selection moving, its row being removed, and a reset of
    // the whole model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionMayHaveChanged(); });
    connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { selectionMayHaveChanged(); });
    connect(model(), &QAbstractItemModel::modelReset, this, [this] { selectionMayHaveChanged(); });
}

PrefsListBox::~PrefsListBox()
{
    // The rows go after this object: their removal raises no event here.
    disconnect(model(), nullptr, this, nullptr);
    disconnect(selectionModel(), nullptr, this, nullptr);
}

void PrefsListBox::clearEventHooks()
{
    // Each hook is tested before it is called, so an emptied hook falls back to the list's own
    // behaviour.
    onChange = nullptr;
    onCellClick = nullptr;
    onCellTextChange = nullptr;
    onCellBackgroundPaint = nullptr;
    onCellKeyDown = nullptr;
    onDragRow = nullptr;
    onDragReorderRows = nullptr;
    onSortColumn = nullptr;
}

void PrefsListBox::applySettings(const Settings& settings)
{
    m_settings = settings;
    // The number of columns follows the number of headings.
    setColumnCount(static_cast<int>(settings.headings.size()));
    setHeaderLabels(settings.headings);
    setHeaderHidden(false);
    header()->setSectionResizeMode(settings.resizableColumns ? QHeaderView::Interactive : QHeaderView::Fixed);
    // The last column is fitted by hand: a stretched one never shrinks below
    // the header's default size.
    header()->setStretchLastSection(false);
    setDragEnabled(settings.dragRows);
    setAcceptDrops(settings.dragRows);
    viewport()->setAcceptDrops(settings.dragRows);
    // Dragging is switched on or off together with accepting drops. The drop itself is handled in
    // dropEvent and dropAt, not by Qt's move.
    setDragDropMode(settings.dragRows ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    setDropIndicatorShown(false);
    // This runs at once, although the width may not be final yet; resizeEvent shares the widths
    // again for lists with fixed columns.
    shareColumnWidths();
}

void PrefsListBox::shareColumnWidths()
{
    // No widths given: the columns share the list's width equally.
    const int columns = columnCount();
    if (columns < 1)
        return;
    // For example, a width of 300 with a frame of 1 across 3 columns gives (300-2)/3 = 99 for
    // columns 0 and 1. The remainder of the division goes to the last column when it is fitted.
    const int width = (this->width() - 2 * frameWidth()) / columns;
    for (int c = 0; c < columns - 1; ++c)
        setColumnWidth(c, width);
    fitLastColumn();
}

void PrefsListBox::fitLastColumn()
{
    // The last column takes what is left of the inside of the list, beside a
    // vertical scroll bar too: columns wider than the list would let editing
    // the last one scroll the first out of sight.
    const int last = columnCount() - 1;
    if (last < 0)
        return;
    // For example, a viewport of 280 with columns of 99 and 99 gives the last column 82. When
    // nothing is left, the last column keeps its width.
    int rest = viewport()->width();
    for (int c = 0; c < last; ++c)
        rest -= columnWidth(c);
    // The flag stops the sectionResized handler and updateGeometries from fitting again while this
    // resize is in progress.
    m_fitting = true;
    if (rest > 0)
        setColumnWidth(last, rest);
    m_fitting = false;
}

void PrefsListBox::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    // Resizable columns keep the widths the user gave them; only the last column is fitted again,
    // through updateGeometries.
    if (!m_settings.resizableColumns)
        shareColumnWidths();
}

void PrefsListBox::updateGeometries()
{
    QTreeWidget::updateGeometries();
    // The inside of the list is known here, and narrows when the vertical
    // scroll bar appears.
    if (!m_fitting)
        fitLastColumn();
}

int PrefsListBox::addRow(const QStringList& cells)
{
    auto* item = new QTreeWidgetItem(cells);
    // Each item is marked editable so that the delegate is always asked; cellEditable makes the
    // actual decision.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    addTopLevelItem(item);
    // Sorting is off, so the item is appended and its index is rowCount()-1.
    return indexOfTopLevelItem(item);
}

void PrefsListBox::removeRow(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    // Qt would hand the selection on to the next row; the list instead has
    // none once its selected row is gone, and says so once, afterwards.
    m_quiet = true;
    // Clearing first keeps Qt from moving the selection to a neighbouring row. m_quiet holds back
    // the Change until the row is gone.
    if (item->isSelected() || currentItem() == item) {
        clearSelection();
        setCurrentItem(nullptr);
    }
    delete takeTopLevelItem(row);
    m_quiet = false;
    selectionMayHaveChanged();
}

void PrefsListBox::deleteAllRows()
{
    // clear() already triggers selectionMayHaveChanged through the model signals. This second call
    // finds the state unchanged and raises nothing further.
    clear();
    selectionMayHaveChanged();
}

QString PrefsListBox::cell(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

void PrefsListBox::setCell(int row, int column, const QString& text)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(column, text);
}

int PrefsListBox::listIndex() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Single selection means the first selected item is the only one.
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

void PrefsListBox::setListIndex(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentItem(item);
}

void PrefsListBox::setCellEditable(int row, int column, bool editable)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setData(column, kEditableRole, editable);
}

bool PrefsListBox::cellEditable(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item || column < 0 || column >= columnCount())
        return false;
    const QVariant own = item->data(column, kEditableRole);
    // The per-cell value wins over the column's. For example, with column 1 made editable,
    // setCellEditable(3, 1, false) locks only row 3.
    return own.isValid() ? own.toBool() : m_editableColumns.count(column) > 0;
}

void PrefsListBox::setColumnEditable(int column, bool editable)
{
    if (editable)
        m_editableColumns.insert(column);
    else
        m_editableColumns.erase(column);
}

bool PrefsListBox::editCell(int row, int column)
{
    if (!topLevelItem(row) || !cellEditable(row, column))
        return false;
    // QPointer is used because the commit's onCellTextChange handler may delete the editor.
    if (state() == QAbstractItemView::EditingState && m_editor) {
        // The view opens no second editor while one is open.
        const QPointer<QWidget> open = m_editor;
        emit itemDelegate()->commitData(open);
        if (open)
            emit itemDelegate()->closeEditor(open, QAbstractItemDelegate::NoHint);
    }
    // The commit's handler may have changed the rows.
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item || !cellEditable(row, column))
        return false;
    const QModelIndex index = indexFromItem(item, column);
    scrollTo(index);
    // AllEditTriggers opens the editor whatever editTriggers allows for a click.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void PrefsListBox::setColumnSortable(int column, bool sortable)
{
    if (sortable)
        m_unsortedColumns.erase(column);
    else
        m_unsortedColumns.insert(column);
}

void PrefsListBox::selectionMayHaveChanged()
{
    if (m_quiet)
        return;
    const int row = listIndex();
    // A persistent index follows its item when other rows move. If row 2 is removed while row 5 is
    // selected, the same item now sits at row 4, the indexes compare equal, and no Change is
    // raised.
    const QPersistentModelIndex now =
        row < 0 ? QPersistentModelIndex() : QPersistentModelIndex(indexFromItem(topLevelItem(row)));
    const bool has = row >= 0;
    // Change is raised only when a selection appears or disappears, or when a different item
    // becomes selected.
    const bool changed = has != m_hadSelection || (has && now != m_selected);
    m_selected = now;
    m_hadSelection = has;
    if (changed && onChange)
        onChange();
}

void PrefsListBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(pos);
    if (item && onCellClick) {
        const int column = columnAt(pos.x());
        const QRect cellRect = visualRect(indexFromItem(item, column));
        // The hook receives coordinates relative to the cell's top-left corner.
        if (onCellClick(indexOfTopLevelItem(item), column, pos.x() - cellRect.left(), pos.y() - cellRect.top())) {
            event->accept();
            return;
        }
    }
    if (!item) {
        // Below the rows: a list that requires a selection keeps it.
        if (!m_settings.selectionRequired)
            setListIndex(-1);
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

QItemSelectionModel::SelectionFlags PrefsListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    const QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
    // Once a row is selected, deselecting, toggling and clicking on nothing are all turned into no
    // update, so a Ctrl-click cannot clear the selection.
    if (m_settings.selectionRequired && listIndex() >= 0 &&
        (!index.isValid() || (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void PrefsListBox::clickHeading(int column)
{
    if (onSortColumn && onSortColumn(column))
        return;
    if (m_unsortedColumns.count(column) > 0)
        return;
    // Clicking the same column again after an ascending sort gives a descending one; every other
    // click sorts ascending. Three clicks on column 2 give ascending, descending, then ascending.
    m_sortOrder =
        column == m_sortColumn && m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortColumn = column;
    sortItems(column, m_sortOrder);
}

// ---- dragging

int PrefsListBox::finalIndex(int from, int before, int count)
{
    if (from < 0 || from >= count || before < 0 || before > count)
        return -1;
    // Removing the row at `from` shifts the later rows up by one. With 5 rows, from 1 before 4
    // gives 3, and from 3 before 1 gives 1. A `before` equal to from or from+1 yields from, so the
    // row does not move.
    return before > from ? before - 1 : before;
}

bool PrefsListBox::beginDrag(int row)
{
    // Cleared first so that a refused drag leaves no stale row for acceptsDrop to find.
    m_dragRow = -1;
    if (!m_settings.dragRows || row < 0 || row >= rowCount())
        return false;
    if (!onDragRow || !onDragRow(row))
        return false;
    m_dragRow = row;
    return true;
}

bool PrefsListBox::dropAt(int before)
{
    const int from = m_dragRow;
    m_dragRow = -1; // one drop per drag
    const int to = finalIndex(from, before, rowCount());
    if (to < 0)
        return false;
    // A true answer means the handler has moved the rows itself, so the list touches nothing.
    if (onDragReorderRows && onDragReorderRows(to))
        return true;
    if (to != from) {
        const bool wasSelected = listIndex() == from;
        m_quiet = true;
        QTreeWidgetItem* item = takeTopLevelItem(from);
        insertTopLevelItem(to, item);
        if (wasSelected)
            setCurrentItem(item);
        m_quiet = false;
        // The same row stays selected at its new place: no Change.
        if (wasSelected) {
            // The remembered selection is updated directly, so a later selectionMayHaveChanged
            // sees no difference.
            m_selected = QPersistentModelIndex(indexFromItem(item));
            m_hadSelection = true;
        } else {
            // An unselected row moving may shift the selected one's index; the comparison there
            // absorbs this without raising Change.
            selectionMayHaveChanged();
        }
    }
    return true;
}

int PrefsListBox::insertionPointAt(const QPoint& pos) const
{
    QTreeWidgetItem* item = itemAt(pos);
    if (!item)
        return rowCount();
    const int row = indexOfTopLevelItem(item);
    // The upper half of a row inserts before it and the lower half after it; a point below every
    // row gives rowCount().
    return pos.y() < visualItemRect(item).center().y() ? row : row + 1;
}

bool PrefsListBox::acceptsDrop(const QDropEvent* event) const
{
    // Only a row dragged out of this very list lands here.
    return event->source() == this && m_dragRow >= 0 && event->mimeData() && event->mimeData()->hasFormat(kRowMime);
}

void PrefsListBox::startDrag(Qt::DropActions)
{
    const int row = listIndex();
    if (!beginDrag(row))
        return;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData(kRowMime, QByteArray::number(row));
    drag->setMimeData(mime);
    // exec() blocks until the drag ends. Clearing m_dragRow afterwards covers a drag that ended
    // without a drop.
    drag->exec(Qt::MoveAction);
    m_dragRow = -1;
}

void PrefsListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PrefsListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrop(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PrefsListBox::dropEvent(QDropEvent* event)
{
    if (!acceptsDrop(event)) {
        event->ignore();
        return;
    }
    // Copy, not move: the rows are already where they belong, nothing may
    // be removed after the drag.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The point is converted to an insertion point from 0 to rowCount(), and dropAt turns it into
    // the final index.
    dropAt(insertionPointAt(event->position().toPoint()));
}
