#pragma once
// A form's popup menu or combo box as the engine's PopupMenu: code fills it
// with no row chosen and no signal sent, so filling never runs a handler or
// stores a value the user did not choose.

#include "engine/core/popupmenu.h"

class QComboBox;

class ComboPopup final : public PopupMenu {
public:
    explicit ComboPopup(QComboBox* box);

    // Empties the rows; an editable box keeps the text typed in it.
    void removeAllRows() override;
    // Appends rows; the choice stays as it was (none after removeAllRows).
    void addRows(const QStringList& rows) override;
    int rowCount() const override;
    QString rowText(int row) const override;

    // Chooses a row from code (-1 none), without a signal.
    void selectFromCode(int row);

private:
    QComboBox* m_box;
};
