#pragma once
// A main window showing a project on its Parameters tab, as after opening
// it, with helpers that type, choose and leave fields as a user does.
#include "engine/core/errorreporting.h"
#include "support/scriptedservices.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/windowstate.h"

#include <QtTest>
#include <memory>

namespace {

// A window showing a project on its Parameters tab, as after opening it.
struct Window {
    ScriptedServices services;
    std::unique_ptr<wMain> w;

    Window(const SystemType& project, bool pressurized, Units units = Units::US)
    {
        Globals::resetWindowStateForTests();
        ErrorReportingProperties::ResetForTests();
        Globals::SysVal = std::make_shared<SystemType>(project);
        Globals::MetricFlag = isMetric(units) ? 1 : 0;
        w = std::make_unique<wMain>(nullptr, wMain::Opening::FormOnly);
        w->CurrentCoeff = 150;
        w->PressurizedFlag = pressurized;
        w->Setup_Locations();
        w->Setup_USMetric();
        w->Setup_Help();
        w->Params_LoadInputs();
        w->Check_Parameters();
        Globals::WeNeedToSaveFlag = false;
        w->show();
        w->tabMain->setValue(1);
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("window not shown");
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qFatal("window not active");
    }
    ~Window()
    {
        w.reset();
        Globals::resetWindowStateForTests();
    }

    SystemType& sys() { return *Globals::SysVal; }
    QWidget& at(const QString& name) { return w->formControls().at(name); }

    // Gives the input the keyboard as Tab would; its text is then all selected.
    QWidget* focus(const QString& name)
    {
        QWidget& c = at(name);
        c.setFocus(Qt::TabFocusReason);
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == &c; }))
            qFatal("no focus");
        return &c;
    }
    // Types over the input's whole text, as a user would.
    void typeOver(const QString& name, const QString& text)
    {
        QWidget* c = focus(name);
        if (auto* box = qobject_cast<QComboBox*>(c))
            box->lineEdit()->selectAll();
        else
            static_cast<QLineEdit*>(c)->selectAll();
        QTest::keyClick(c, Qt::Key_Backspace);
        QTest::keyClicks(c, text);
    }
    // Leaves the input for another one, as the mouse would.
    void leave() { focus(QStringLiteral("efAddonLbl")); }
    // A choice from a popup's or combo box's list, as the user makes it.
    void choose(QComboBox* box, const QString& text)
    {
        const int row = box->findText(text);
        if (row < 0)
            qFatal("no row %s", qPrintable(text));
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    // A result that only a validation pass rewrites: a pass shows as its loss.
    void markResults() { w->efTDH->setText(QStringLiteral("untouched")); }
    bool recalculated() const { return w->efTDH->text() != QLatin1String("untouched"); }
};

QString textOf(QWidget* c)
{
    if (auto* f = qobject_cast<QLineEdit*>(c))
        return f->text();
    return static_cast<QComboBox*>(c)->currentText();
}

} // namespace
