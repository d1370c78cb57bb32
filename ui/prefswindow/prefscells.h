#pragma once
// What the size and coefficient lists share: the key filter of their cell
// editors and the warning fill of a cell.

#include <QColor>
#include <QString>

class PrefsListBox;
struct ListEventArgs;

namespace PrefsCells {

// A key typed into a cell of a two-column list: Return, Tab and Enter move
// editing to the row's other cell; column 1 takes digits, points, deletion
// and arrow keys only. True when the key is consumed.
bool takeKey(PrefsListBox& list, int row, int column, const QString& key);

// Fills the cell of a paint event in a column-1 cell that exists; the
// colour comes from the cell's text. Never answers that it painted.
bool fillValueCell(const ListEventArgs& e, QColor (*colourOf)(const QString& text));

} // namespace PrefsCells
