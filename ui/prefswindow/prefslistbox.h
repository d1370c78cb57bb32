#pragma once
// The Preferences window's list boxes (pipe types, pipe sizes, coefficients)
// over QTreeWidget, with the events their editors work through: cells made
// editable one by one, keys of the cell editor seen first, a background
// painted per cell under the highlight, rows reordered by dragging with the
// final index reported, heading clicks the program may refuse to sort on,
// and one Change for every change of the selected row, however it came.

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <set>

class QPainter;

class PrefsListBox : public QTreeWidget {
    Q_OBJECT
public:
    struct Settings {
        QStringList headings;
        bool resizableColumns = false;
        bool dragRows = false;
        // Once a row is selected the user can move the selection, not clear it.
        bool selectionRequired = false;
        // The column whose cells hold a number: its editor takes pasted
        // text only as a number (-1: none).
        int numericColumn = -1;
    };

    explicit PrefsListBox(QWidget* parent = nullptr);
    ~PrefsListBox() override;

    void applySettings(const Settings& settings);
    const Settings& settings() const { return m_settings; }

    // ---- Events. A hook left empty answers false.
    std::function<void()> onChange;
    // row, column, x and y within the cell: true consumes the click.
    std::function<bool(int, int, int, int)> onCellClick;
    // The user committed a changed text of a cell.
    std::function<void(int, int)> onCellTextChange;
    // Painted before the cell's own drawing, so the highlight lies over it;
    // true when it painted the background.
    std::function<bool(QPainter&, int, int, const QRect&)> onCellBackgroundPaint;
    // Every key typed into a cell editor, Tab and Return included, before
    // the editor sees it: true consumes it.
    std::function<bool(int, int, const QString&)> onCellKeyDown;
    // A drag of row is about to start: true lets it start.
    std::function<bool(int)> onDragRow;
    // The dragged row lands at newPosition (its index after the move): true
    // when the handler has moved the rows itself.
    std::function<bool(int)> onDragReorderRows;
    // A heading was clicked: true when the list shall not sort.
    std::function<bool(int)> onSortColumn;
    // Every hook above emptied, for a window going away before its lists.
    void clearEventHooks();

    // ---- Rows and cells as code sees them.
    int rowCount() const { return topLevelItemCount(); }
    // Appends a row; returns its index.
    int addRow(const QStringList& cells);
    // Removes a row; when it was the selected one, no row is selected after.
    void removeRow(int row);
    // Removes every row (a Change when a row was selected).
    void deleteAllRows();
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    // The selected row, -1 for none; -1 selects none.
    int listIndex() const;
    void setListIndex(int row);

    void setCellEditable(int row, int column, bool editable);
    bool cellEditable(int row, int column) const;
    // Makes every cell of column editable, rows added later included.
    void setColumnEditable(int column, bool editable);
    // Opens the editor on a cell that is editable; false otherwise. An
    // editor open elsewhere hands in its text and closes first.
    bool editCell(int row, int column);
    // A column whose heading click never sorts, whatever SortColumn answers.
    void setColumnSortable(int column, bool sortable);

    // ---- Dragging as the drop sees it; public so that a drop can be
    // replayed without a mouse.
    // Asks DragRow about row; true when the drag may start.
    bool beginDrag(int row);
    // Drops the dragged row at insertion point `before` (0 to rowCount()):
    // raises DragReorderRows with the final index and moves the row unless
    // the handler did. A drop without a drag, or at no place among the rows,
    // changes nothing. Returns whether the row moved or the handler acted.
    bool dropAt(int before);
    int dragRow() const { return m_dragRow; }

    // The index a row dragged from `from` ends at when dropped before
    // insertion point `before`, among count rows; -1 when either is outside
    // the rows.
    static int finalIndex(int from, int before, int count);

    // Clicks on a heading as the user makes them.
    void clickHeading(int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    friend class PrefsListDelegate;
    void selectionMayHaveChanged();
    void shareColumnWidths();
    void fitLastColumn();
    int insertionPointAt(const QPoint& pos) const;
    bool acceptsDrop(const QDropEvent* event) const;

    Settings m_settings;
    bool m_fitting = false; // inside fitLastColumn
    std::set<int> m_editableColumns;
    std::set<int> m_unsortedColumns;
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_selected;
    bool m_hadSelection = false;
    bool m_quiet = false;
    int m_dragRow = -1;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
