// The Parameters tab laid out by system type.
#include "mainwindow/wmain.h"
#include "mainwindow/wmainform.h"

void wMain::Setup_Locations()
{
    m_root->setFixedHeight(719);
    tabMain->resize(tabMain->width(), 685);
    for (const wMainForm::Place& place : wMainForm::parametersLayout(PressurizedFlag)) {
        QWidget& w = m_controls.at(QString::fromUtf8(place.name));
        QRect r = coords().windowRect(&w);
        if (place.left >= 0)
            r.moveLeft(place.left);
        if (place.top >= 0)
            r.moveTop(place.top);
        if (place.width >= 0)
            r.setWidth(place.width);
        if (place.height >= 0)
            r.setHeight(place.height);
        // A group moves before its children, which it carries along.
        coords().place(&w, r);
        w.setVisible(place.visible);
    }
}
