#pragma once
// The main window's form as data: one table per tab, the creation order of
// the whole window and the Parameters tab's two layouts by system type.

#include "mainwindow/formtable.h"

#include <vector>

namespace wMainForm {

// The tab panel, created first.
FormRow tabMainRow();
std::vector<FormRow> startTab();
std::vector<FormRow> parametersTab(); // inputs, results, messages and warning markers
std::vector<FormRow> chartTab();

// Every control in the order the window creates them: keys as FormRow::key().
const std::vector<QString>& creationOrder();

// One control's place in a layout by system type. -1 keeps a value as it is.
struct Place {
    const char* name;
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
    bool visible = true;

    // A rectangle with this place's values put in.
    QRect applyTo(QRect r) const
    {
        if (left >= 0)
            r.moveLeft(left);
        if (top >= 0)
            r.moveTop(top);
        if (width >= 0)
            r.setWidth(width);
        if (height >= 0)
            r.setHeight(height);
        return r;
    }
};
// In the order they are applied: each group before its children.
const std::vector<Place>& parametersLayout(bool pressurized);

} // namespace wMainForm
