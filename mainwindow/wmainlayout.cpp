// The Parameters tab laid out by system type.
#include "mainwindow/wmain.h"
#include "mainwindow/wmainform.h"

void wMain::Setup_Locations()
{
    m_root->setFixedHeight(719);
    tabMain->resize(tabMain->width(), 685);
    for (const wMainForm::Place& place : wMainForm::parametersLayout(PressurizedFlag)) {
        QWidget& w = m_controls.at(QString::fromUtf8(place.name));
        // A group moves before its children, which it carries along.
        coords().place(&w, place.applyTo(coords().windowRect(&w)));
        w.setVisible(place.visible);
    }
}
