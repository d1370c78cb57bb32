#pragma once
// A Preferences window opened over a preferences file written for the test
// in a folder of its own, and the user's ways with the Pipes tab's lists:
// buttons, typing into a cell, dragging a row, reading a cell's background.
#include "engine/core/errorreporting.h"
#include "engine/prefs/prefsfile.h"
#include "support/scriptedservices.h"
#include "ui/form/formpopup.h"
#include "ui/prefswindow/prefsaccess.h"
#include "ui/shell/windowstate.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace PrefsWindowTest {

inline PrefSets factorySets()
{
    PrefSets sets{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::Setup_PrefDefaults(sets, -1, -1);
    return sets;
}

inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A pipe type from (size, inside diameter) pairs.
inline PipeType pipe(const QString& name, const QList<std::pair<QString, QString>>& sizes = {})
{
    PipeType type;
    type.Name = name;
    for (const auto& [size, id] : sizes) {
        type.Size << size;
        type.ID << id;
    }
    return type;
}

inline QStringList column(const PrefsListBox* list, int c)
{
    QStringList cells;
    for (int r = 0; r < list->rowCount(); ++r)
        cells << list->cell(r, c);
    return cells;
}

inline QStringList names(const std::vector<PipeType>& types)
{
    QStringList out;
    for (const PipeType& t : types)
        out << t.Name;
    return out;
}

inline QStringList items(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// The sizes a size popup would offer for a class of the window's catalogue.
inline QStringList offeredSizes(const class Preferences* w, const QString& className, Units units)
{
    QComboBox box;
    ComboPopup popup(&box);
    w->TempPipeData->SetSizeMenu(&popup, className, units);
    return items(&box);
}

// Near the left edge, where a check box or radio button has its indicator.
inline void click(QAbstractButton* button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

inline void clickRow(PrefsListBox* list, int row, int c = 0)
{
    const QModelIndex index = list->model()->index(row, c);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    // Far enough apart that no later click on the row reads as a double click.
    QTest::qWait(QApplication::doubleClickInterval() / 4);
}

inline QLineEdit* openEditor() { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

// Opens the cell's editor and types keys into it, the text it held selected
// first; the editor stays open.
inline QLineEdit* typeInto(PrefsListBox* list, int row, int c, const QString& keys)
{
    if (!list->editCell(row, c))
        return nullptr;
    QLineEdit* editor = openEditor();
    if (!editor)
        return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, keys);
    return editor;
}

// Return in an editor the list takes no keys from: the view commits it
// once the key has been handled.
inline void pressReturn()
{
    QTest::keyClick(openEditor(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Ends every edit in the list by moving the focus away, as a click elsewhere does.
inline void leaveEditing(PrefsListBox* list)
{
    list->setFocus();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The background of a cell as drawn, away from its text.
inline QColor cellBackground(PrefsListBox* list, int row, int c)
{
    const QModelIndex index = list->model()->index(row, c);
    list->scrollTo(index);
    const QImage picture = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(index);
    return picture.pixelColor(cell.right() - 2, cell.center().y());
}

inline void drag(PrefsListBox* list, int from, int before)
{
    QVERIFY(list->beginDrag(from));
    QVERIFY(list->dropAt(before));
}

class Fixture {
public:
    Fixture()
    {
        Globals::resetWindowStateForTests();
        ErrorReportingProperties::ResetForTests();
        Globals::PrefValues = factorySets();
        Preferences::setLocations({dir.path(), QString()});
    }
    ~Fixture()
    {
        delete Preferences::current();
        flushDeletes();
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    QString file() const { return Preferences::locations().currentFile(); }
    // The US set's current coefficient and rows go into the file with it.
    void writeFile(const PrefType& us, const PrefType& metric) const
    {
        PrefsFile::WriteOptions options;
        options.version = QStringLiteral("2.19");
        PrefsFile::saveText(file(), PrefsFile::composeText(us, metric, options));
    }
    // What the file holds now.
    std::pair<PrefType, PrefType> readFile() const
    {
        QFile in(file());
        if (!in.open(QIODevice::ReadOnly))
            return {};
        std::pair<PrefType, PrefType> sets;
        PrefsFile::parseText(in.readAll(), sets.first, sets.second);
        return sets;
    }
    // The window as the menu command shows it.
    class Preferences* open()
    {
        class Preferences* w = Preferences();
        w->open();
        return w;
    }
    // The window on screen and active, with that tab in front.
    class Preferences* openOn(int tab)
    {
        class Preferences* w = open();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        w->TabPanel1->setValue(tab);
        return w;
    }

    // Factory sets with these user types, on the Pipes tab.
    class Preferences* openWithTypes(const std::vector<PipeType>& us, const std::vector<PipeType>& metric = {})
    {
        const PrefSets sets = factorySets();
        sets[0]->PipeType = us;
        sets[1]->PipeType = metric;
        writeFile(*sets[0], *sets[1]);
        return openOn(3);
    }

    QTemporaryDir dir;
    ScriptedServices services;
};

} // namespace PrefsWindowTest
